/*
 * Orders the records of a push pass by rank first and creation time second, working the rank out
 * anew for each comparison.
 */
#include "features/sync/service/sync_push_order.h"

#include "features/sync/model/sync_record.h"
#include "features/sync/service/sync_kinds.h"

#include <algorithm>

void sortForPush(std::vector<SyncRecord>& records, const SyncKinds& kinds)
{
    const auto rankOf = [&kinds](const SyncRecord& record) {
        return kinds.rank(SyncKindKey(record.resourceType), record.pendingOperation == SyncOperation::remove);
    };
    // Records equal in both rank and creation time keep the order they came in.
    std::stable_sort(records.begin(), records.end(), [&](const SyncRecord& a, const SyncRecord& b) {
        const int rankA = rankOf(a);
        const int rankB = rankOf(b);
        return rankA != rankB ? rankA < rankB : a.createdAt < b.createdAt;
    });
}
