/*
 * Doubles a retry delay with each failed attempt up to a cap, and tests whether that delay has
 * passed since the last attempt.
 */
#include "features/sync/service/sync_backoff.h"

#include "features/sync/model/sync_record.h"

#include <algorithm>

std::chrono::milliseconds syncBackoff(int attemptCount)
{
    constexpr std::chrono::milliseconds base{500};
    constexpr std::chrono::milliseconds cap{30'000};
    const int doublings = attemptCount > 1 ? attemptCount - 1 : 0;
    // Keeps the shift in range for large attempt counts; the cap already applies from 6 doublings
    // (32 s).
    if (doublings >= 16) {
        return cap;
    }
    return std::min(base * (1 << doublings), cap);
}

bool isDueForPush(const SyncRecord& record, Instant now)
{
    if (!record.lastAttemptAt || record.attemptCount == 0) {
        return true;
    }
    return now >= *record.lastAttemptAt + syncBackoff(record.attemptCount);
}
