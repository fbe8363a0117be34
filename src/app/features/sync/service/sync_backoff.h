#pragma once

#include "core/utils/instant.h"

#include <chrono>

struct SyncRecord;

// The wait before the next push of a record that failed `attemptCount` times: 500 ms for 0 or 1,
// doubling with each further attempt, at most 30 s (2 -> 1 s, 3 -> 2 s, ..., 6 -> 16 s, 7 and more
// -> 30 s).
std::chrono::milliseconds syncBackoff(int attemptCount);

// True when the record may be pushed at `now`: it has no failed attempt, or its backoff has run
// out since the last one.
bool isDueForPush(const SyncRecord& record, Instant now);
