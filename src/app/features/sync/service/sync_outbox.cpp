/*
 * Turns a local write into an outbox record by reading the stored record, merging the change into
 * it and writing the result back. Publication writes first choose between their own record and
 * that of their content item; ridesInFirstCreate makes that choice, and publicationUsesTombstone
 * uses the same test so that both agree.
 */
#include "features/sync/service/sync_outbox.h"

#include "core/id/uuid_v7.h"
#include "core/platform/clock.h"
#include "features/sync/service/local_change_merge.h"

// The store is built from the member clock_, since the parameter has been moved from by then;
// clock_ must stay declared before store_.
SyncOutbox::SyncOutbox(std::shared_ptr<Clock> clock, bool remoteSyncEnabled)
    : clock_(std::move(clock)), store_(clock_), remoteSyncEnabled_(remoteSyncEnabled)
{
}

LocalChangeReceipt SyncOutbox::markLocalChange(SqlConnection& sql, SyncOperation operation, const QString& resourceId,
                                               const QString& resourceType) const
{
    if (!remoteSyncEnabled_ || !isUuidV7(resourceId)) {
        return {};
    }
    const std::optional<SyncRecord> existing = store_.read(sql, resourceType, resourceId);
    // The merge sees the record as it stands in the caller's transaction, so two changes in one
    // job build on each other.
    const SyncRecord next = mergeLocalChange(existing, operation, resourceType, resourceId, clock_->now());
    if (existing) {
        store_.update(sql, next);
    } else {
        store_.insert(sql, next);
    }
    return {true};
}

LocalChangeReceipt SyncOutbox::notePublicationWrite(SqlConnection& sql, const QString& contentId,
                                                    SyncOperation operation, const QString& publicationId) const
{
    if (!remoteSyncEnabled_) {
        return {};
    }
    // The update goes on the content's record whatever the publication's operation was, even a
    // removal, because the create still to be sent carries the publications.
    if (ridesInFirstCreate(sql, store_.read(sql, SyncResourceType::content, contentId))) {
        return markLocalChange(sql, SyncOperation::update, contentId, SyncResourceType::content);
    }
    return markLocalChange(sql, operation, publicationId, SyncResourceType::platformPublication);
}

bool SyncOutbox::publicationUsesTombstone(SqlConnection& sql, const QString& contentId) const
{
    if (!remoteSyncEnabled_) {
        return false;
    }
    const std::optional<SyncRecord> content = store_.read(sql, SyncResourceType::content, contentId);
    // Without a content record this is false. A pending create gives false while no write is
    // unanswered, and true once one is.
    return content && !ridesInFirstCreate(sql, content);
}

bool SyncOutbox::ridesInFirstCreate(SqlConnection& sql, const std::optional<SyncRecord>& content) const
{
    // The unanswered list is queried last, so only a pending create costs the extra statement.
    return content && content->isPendingCreate()
           && store_.unansweredWrites(sql, SyncResourceType::content, content->resourceId).empty();
}

QSet<QString> SyncOutbox::hidden(SqlConnection& sql, const QString& resourceType) const
{
    return store_.hiddenIds(sql, resourceType);
}
