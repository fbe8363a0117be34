/*
 * Computes the record that follows a local change and leaves storing it to the caller.
 */
#include "features/sync/service/local_change_merge.h"

SyncRecord mergeLocalChange(const std::optional<SyncRecord>& existing, SyncOperation operation,
                            const QString& resourceType, const QString& resourceId, Instant now)
{
    if (!existing) {
        SyncRecord created;
        created.resourceType = resourceType;
        created.resourceId = resourceId;
        created.syncStatus = SyncStatus::pending;
        created.pendingOperation = operation;
        created.localRevision = 1;
        created.createdAt = now;
        created.updatedAt = now;
        return created;
    }
    if (existing->syncStatus == SyncStatus::conflict) {
        // A delete is kept even here: the row stays hidden, and the delete goes once the conflict
        // ends.
        const bool deletes = operation == SyncOperation::remove;
        // An empty operation keeps the one already there: a conflict at revision 4 with a pending
        // delete goes to revision 5 on an edit and still holds the delete.
        return existing->copyWith(now, {.pendingOperation = deletes ? std::optional(operation) : std::nullopt,
                                        .localRevision = existing->localRevision + 1});
    }
    // The server does not have the row yet, so an edit must still go out as a create: a pending
    // create at revision 3 becomes a create at revision 4. A delete replaces it.
    const bool staysCreate = existing->isPendingCreate() && operation != SyncOperation::remove;
    return existing->copyWith(now, {.syncStatus = SyncStatus::pending,
                                    .pendingOperation = staysCreate ? SyncOperation::create : operation,
                                    .attemptCount = 0,
                                    .localRevision = existing->localRevision + 1,
                                    .clearLastErrorCode = true});
}
