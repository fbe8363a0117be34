#include "features/sync/service/sync_push_start.h"

#include "core/id/uuid_v7.h"
#include "features/sync/service/own_writes.h"
#include "features/sync/service/sync_metadata_store.h"

namespace {

// A parent whose own first create has not reached the server yet.
bool isPendingCreate(const SyncMetadataStore& store, SqlConnection& sql, const SyncKindKey& kind,
                     const std::optional<QString>& id)
{
    if (!id || !isUuidV7(*id)) {
        return false;
    }
    const std::optional<SyncRecord> parent = store.read(sql, kind.name(), *id);
    return parent && parent->isPendingCreate();
}

// Whether the push's first request writes the row, as a create (true) or a patch (false); none for
// a delete that knows its version, a record dropped for want of a row, an update refused for want of
// a version.
std::optional<bool> firstWriteCreates(const SyncRecord& record, const std::optional<PushRow>& row,
                                      const SyncKind& kind)
{
    const SyncOperation operation = record.pendingOperation.value_or(SyncOperation::update);
    const bool create = sendsCreate(record);
    if (!row || (operation == SyncOperation::remove && kind.remove && record.serverVersion)) {
        return std::nullopt;
    }
    if (create && operation == SyncOperation::update && kind.rules.updateNeedsVersion) {
        return std::nullopt;
    }
    return create;
}

} // namespace

SyncPushStart startPush(SqlConnection& sql, const SyncMetadataStore& store, const SyncKind& kind,
                        const SyncRecord& record, const QString& userId)
{
    SyncPushStart start{.resourceType = record.resourceType, .resourceId = record.resourceId};
    start.current = store.read(sql, record.resourceType, record.resourceId);
    if (!start.current || start.current->syncStatus != SyncStatus::pending) {
        start.leave = true;
        return start;
    }
    start.row = kind.readRow(sql, record.resourceId, userId, start.current->serverVersion);
    if (!start.row) {
        // Another account's change waits for that account's own pass.
        start.leave = kind.belongsToAnotherUser(sql, record.resourceId, userId);
        return start;
    }
    start.leave = start.current->pendingOperation == SyncOperation::remove && start.row->deleteWaits;
    for (const auto& [parentKind, parentId] : start.row->parents) {
        start.leave = start.leave || isPendingCreate(store, sql, parentKind, parentId);
    }
    if (start.leave) {
        return start;
    }
    const Json stored = store.unansweredWrites(sql, record.resourceType, record.resourceId);
    start.unansweredWrites = stored;
    if (const std::optional<bool> creates = firstWriteCreates(*start.current, start.row, kind)) {
        start.unansweredWrites = withUnansweredWrite(stored, sentForm(*start.row, *creates));
    }
    if (start.unansweredWrites != stored) {
        store.saveUnansweredWrites(sql, record.resourceType, record.resourceId, start.unansweredWrites);
    }
    return start;
}
