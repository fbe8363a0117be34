/*
 * Writes the publication rows of a content item, either a first set for a new item or the
 * difference between the stored rows and what the detail page asks for. The difference is worked
 * out per platform: rows whose platform is left out are removed first, then each input is matched
 * to its stored row and skipped, rewritten or inserted. Every change on that path is noted in the
 * outbox where the cloud has to learn of it, and the notes are merged into one receipt for the
 * caller.
 */
#include "features/content/repository/content_publication_writes.h"

#include "core/id/uuid_v7.h"
#include "core/utils/errors.h"
#include "features/content/service/content_failures.h"

#include <QSet>

namespace content_publication_writes {

namespace {

// The publication the input asks for; a stored one gives its id and creation time.
PlatformPublication wanted(const ContentItem& item, const PlatformPublicationInput& input,
                           const std::optional<PlatformPublication>& stored)
{
    // Keeping the stored id makes the result an update of the same row. For a new publication both
    // the id and the creation time come from the item's updatedAt, so the item must already carry
    // the time of this save.
    return PlatformPublication{
        .id = stored ? stored->id : createUuidV7(item.updatedAt),
        .userId = item.userId,
        .contentId = item.id,
        .platform = input.platform,
        .publicationStatus = input.status,
        .plannedPublishTime = input.plannedPublishTime,
        .actualPublishTime = input.actualPublishTime,
        .originalUrl = input.originalUrl,
        .platformPostId = input.platformPostId,
        .createdAt = stored ? stored->createdAt : item.updatedAt,
        .updatedAt = item.updatedAt,
    };
}

// The platform is not compared, because the caller found the stored row by it. Ids and timestamps
// are left out too, as they would make every save look like a change.
bool asAsked(const PlatformPublication& stored, const PlatformPublicationInput& input)
{
    return stored.publicationStatus == input.status && stored.plannedPublishTime == input.plannedPublishTime
           && stored.actualPublishTime == input.actualPublishTime && stored.originalUrl == input.originalUrl
           && stored.platformPostId == input.platformPostId;
}

std::optional<PlatformPublication> storedFor(const QList<PlatformPublication>& stored, ContentPlatform platform)
{
    for (const PlatformPublication& publication : stored) {
        if (publication.platform == platform) {
            return publication;
        }
    }
    return std::nullopt;
}

LocalChangeReceipt removeLeftOut(SqlConnection& sql, const DriftContentDataSource& contents,
                                 const SyncOutbox& outbox, const QList<PlatformPublication>& stored,
                                 const QList<PlatformPublicationInput>& inputs)
{
    QList<ContentPlatform> kept;
    for (const PlatformPublicationInput& input : inputs) {
        kept << input.platform;
    }
    LocalChangeReceipt receipt;
    for (const PlatformPublication& publication : stored) {
        if (kept.contains(publication.platform)) {
            continue;
        }
        // With a tombstone the row stays in the table and only the recorded delete hides it, so
        // the push still has something to work from. Without one the row goes at once and the
        // receipt is unchanged, as there is no separate delete to send.
        if (outbox.publicationUsesTombstone(sql, publication.contentId)) {
            receipt |= outbox.notePublicationWrite(sql, publication.contentId, SyncOperation::remove, publication.id);
        } else {
            contents.deletePublicationForUser(sql, publication.id, publication.userId);
        }
    }
    return receipt;
}

} // namespace

// The platforms must not repeat, since each entry gets its own row without a check for an existing
// one.
QList<PlatformPublication> insertInitial(SqlConnection& sql, const DriftContentDataSource& contents,
                                         const ContentItem& item, const QList<ContentPlatform>& platforms,
                                         PublicationStatus status, std::optional<Instant> actualPublishTime,
                                         Instant createdAt)
{
    QList<PlatformPublication> inserted;
    for (const ContentPlatform platform : platforms) {
        // The item holds a planned day while a publication holds a point in time, so the day
        // becomes its midnight in UTC: 5 March turns into 5 March, 00:00 UTC. An item without a
        // planned day gives none.
        const PlatformPublication publication{
            .id = createUuidV7(createdAt),
            .userId = item.userId,
            .contentId = item.id,
            .platform = platform,
            .publicationStatus = status,
            .plannedPublishTime = item.plannedPublishAt ? std::optional(instant::atUtcMidnight(*item.plannedPublishAt))
                                                        : std::nullopt,
            .actualPublishTime = actualPublishTime,
            .originalUrl = std::nullopt,
            .platformPostId = std::nullopt,
            .createdAt = createdAt,
            .updatedAt = createdAt,
        };
        contents.insertPublication(sql, publication);
        inserted << publication;
    }
    return inserted;
}

// With A and B stored and inputs for a changed B and a new C, A is removed, B is rewritten under
// its old id and C is inserted. Each platform may occur only once in the inputs: the stored list
// is read once and not refreshed, so a second input for a new platform would be inserted again.
LocalChangeReceipt applyInputs(SqlConnection& sql, const DriftContentDataSource& contents, const SyncOutbox& outbox,
                               const ContentItem& item, const QList<PlatformPublicationInput>& inputs)
{
    // Tombstones too: a platform added back reuses its row, and is rewritten even when equal, so its
    // recorded delete turns into an update and it shows again.
    const QList<PlatformPublication> stored = contents.readForContent(sql, item.id, item.userId);
    const QSet<QString> tombstones = outbox.hiddenPublicationIds(sql);
    // The stored list still holds the removed rows afterwards, but their platforms are not among
    // the inputs, so the loop below never matches one.
    LocalChangeReceipt receipt = removeLeftOut(sql, contents, outbox, stored, inputs);
    for (const PlatformPublicationInput& input : inputs) {
        const std::optional<PlatformPublication> existing = storedFor(stored, input.platform);
        // Skipping equal rows keeps their updatedAt and sends nothing to the cloud for them.
        if (existing && !tombstones.contains(existing->id) && asAsked(*existing, input)) {
            continue;
        }
        const PlatformPublication publication = wanted(item, input, existing);
        if (!existing) {
            contents.insertPublication(sql, publication);
        } else if (!contents.updatePublicationForUser(sql, publication)) {
            // An update that finds no row fails the whole save, so that no sync note is made for a
            // publication that isn't there.
            throw StateError(content_failures::publicationGone);
        }
        receipt |= outbox.notePublicationWrite(sql, item.id, existing ? SyncOperation::update : SyncOperation::create,
                                               publication.id);
    }
    return receipt;
}

} // namespace content_publication_writes
