#include "features/sync/service/sync_push_order.h"

#include "features/sync/model/sync_record.h"

#include <QStringList>

#include <algorithm>

namespace {

int rankIn(const QStringList& order, const QString& resourceType)
{
    const qsizetype index = order.indexOf(resourceType);
    return int(index < 0 ? order.size() : index);
}

} // namespace

int syncPushRank(const SyncRecord& record)
{
    namespace kind = SyncResourceType;
    static const QStringList writes{kind::project,   kind::content,   kind::platformPublication,
                                    kind::milestone, kind::task,      kind::inboxItem,
                                    kind::conversionSession};
    if (record.pendingOperation != SyncOperation::remove) {
        return rankIn(writes, record.resourceType);
    }
    if (record.resourceType == kind::task || record.resourceType == kind::inboxItem
        || record.resourceType == kind::conversionSession) {
        return 0;
    }
    static const QStringList parentDeletes{kind::milestone, kind::platformPublication, kind::content, kind::project};
    return 1 + rankIn(parentDeletes, record.resourceType);
}

void sortForPush(std::vector<SyncRecord>& records)
{
    std::stable_sort(records.begin(), records.end(), [](const SyncRecord& a, const SyncRecord& b) {
        const int rankA = syncPushRank(a);
        const int rankB = syncPushRank(b);
        return rankA != rankB ? rankA < rankB : a.createdAt < b.createdAt;
    });
}
