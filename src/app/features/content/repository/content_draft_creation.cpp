/*
 * Turns a draft into a stored content item inside the caller's write job, or hands back the item
 * an earlier request made. The draft is checked first, then its request id is looked up, and only
 * when that finds nothing are the item, its publications, its origin record and the sync record
 * written, in that order. The origin record closes the loop: the request id and fingerprint stored
 * with it are what a later repeat is compared against.
 */
#include "features/content/repository/content_draft_creation.h"

#include "core/utils/errors.h"
#include "features/content/repository/content_item_builders.h"
#include "features/content/repository/content_publication_writes.h"
#include "features/content/repository/content_reads.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/planning/repository/owned_planning_records.h"

#include <QVariantList>

namespace {

// The item an earlier request with this request id made, when its draft had the same fingerprint.
ContentIngestionResult repeatedRequest(SqlConnection& sql, const DriftContentDataSource& contents,
                                       const SyncOutbox& outbox, const ContentSource& earlier,
                                       const QString& fingerprint)
{
    const QString requestId = earlier.sourceRequestId.value_or(QString());
    // The same request id with another fingerprint means the id was reused for a different draft,
    // so returning the earlier item would hide that the new draft was not stored.
    if (earlier.draftFingerprint != fingerprint) {
        throw ContentIngestionConflictException(requestId);
    }
    std::optional<ContentItem> item = contents.readByIdForUser(sql, earlier.contentId, earlier.userId);
    if (!item) {
        throw StateError(QStringLiteral("Idempotent Content no longer exists."));
    }
    return {content_reads::withVisiblePublications(sql, contents, outbox, *std::move(item))};
}

} // namespace

namespace content_draft_creation {

std::pair<ContentIngestionResult, LocalChangeReceipt> create(SqlConnection& sql, const DriftContentDataSource& contents,
                                                             const SyncOutbox& outbox, const ContentDraft& draft,
                                                             const QString& fingerprint, const QString& id,
                                                             const QString& userId, Instant now)
{
    // Runs before the request id lookup, so even a repeat of a successful request fails when its
    // project is not the user's.
    if (draft.projectId) {
        owned_planning_records::requireProject(sql, *draft.projectId, userId);
    }
    if (draft.targetPlatforms.isEmpty()) {
        throw ArgumentError(QStringLiteral("draft.targetPlatforms"),
                            QStringLiteral("At least one target platform is required."), QVariantList());
    }
    // A draft without a request id skips the lookup, so sending it twice makes two items.
    if (const std::optional<QString>& requestId = draft.origin.sourceRequestId) {
        if (const std::optional<ContentSource> earlier = contents.readByRequestIdForUser(sql, *requestId, userId)) {
            // Nothing is written; the pass it asks for retries the first request's push, if due.
            return {repeatedRequest(sql, contents, outbox, *earlier, fingerprint), LocalChangeReceipt{true}};
        }
    }
    ContentItem item = content_item_builders::fromDraft(draft, id, userId, now);
    contents.insert(sql, item);
    // The builder leaves the item's publications empty, so the inserted ones are put on it here
    // for the result. It also leaves plannedPublishAt empty, so they start without a planned time.
    item.publications = content_publication_writes::insertInitial(sql, contents, item, draft.targetPlatforms,
                                                                  PublicationStatus::planned, std::nullopt, now);
    contents.insertSource(sql, content_item_builders::sourceOfDraft(draft, item, fingerprint));
    const LocalChangeReceipt receipt = outbox.markLocalChange(sql, SyncOperation::create, id,
                                                              SyncResourceType::content);
    return {ContentIngestionResult{std::move(item)}, receipt};
}

} // namespace content_draft_creation
