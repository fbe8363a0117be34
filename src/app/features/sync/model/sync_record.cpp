/*
 * Derives updated sync records without changing the original, and gives statuses their badge text.
 * Copying starts from the whole record, so a field that is not assigned afterwards, such as the
 * key, carries over.
 */
#include "features/sync/model/sync_record.h"

namespace {

// Tells "keep" from "empty", which an empty optional alone cannot do: no value keeps the old one,
// and only the flag removes it.
template <typename T>
std::optional<T> replaced(const std::optional<T>& old, const std::optional<T>& given, bool clear)
{
    if (clear) {
        return std::nullopt;
    }
    return given ? given : old;
}

} // namespace

SyncRecord SyncRecord::copyWith(Instant newUpdatedAt, const SyncRecordChanges& changes) const
{
    SyncRecord next = *this;
    next.serverVersion = changes.serverVersion ? changes.serverVersion : serverVersion;
    next.syncStatus = changes.syncStatus.value_or(syncStatus);
    next.pendingOperation = replaced(pendingOperation, changes.pendingOperation, changes.clearPendingOperation);
    next.lastErrorCode = replaced(lastErrorCode, changes.lastErrorCode, changes.clearLastErrorCode);
    next.lastAttemptAt = changes.lastAttemptAt ? changes.lastAttemptAt : lastAttemptAt;
    // A given 0 counts as a value, so the counter can be reset this way.
    next.attemptCount = changes.attemptCount.value_or(attemptCount);
    next.localRevision = changes.localRevision.value_or(localRevision);
    next.remoteSnapshotJson = replaced(remoteSnapshotJson, changes.remoteSnapshotJson, changes.clearRemoteSnapshot);
    next.updatedAt = newUpdatedAt;
    return next;
}

QString syncStatusLabel(std::optional<SyncStatus> status)
{
    if (!status) {
        return {};
    }
    switch (*status) {
    case SyncStatus::pending:
        return QStringLiteral("同步中");
    case SyncStatus::synced:
        return QStringLiteral("已同步");
    case SyncStatus::conflict:
        return QStringLiteral("冲突");
    case SyncStatus::failed:
        return QStringLiteral("同步失败");
    }
    // Each status returns above, so a new enumerator needs its own case before it can be passed
    // in.
    Q_UNREACHABLE();
}
