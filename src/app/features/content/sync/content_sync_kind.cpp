/*
 * Defines how the sync engine pushes, deletes and pulls content items. For a push, readRow builds
 * the bodies from the local row, its visible publications and its origin record, and
 * afterAcceptedWrite then brings the publications' sync records in line with the server's answer.
 * For a pull, applyPulledContent settles the project link first and then hands the page callbacks
 * that write or remove the item together with its children. Rows are reached through the
 * connection passed in or the page's own, so the steps see each other's writes.
 */
#include "features/content/sync/content_sync_kinds.h"

#include "core/database/tables/content_items.h"
#include "core/id/uuid_v7.h"
#include "core/platform/clock.h"
#include "core/utils/json_fields.h"
#include "features/content/model/content_data_kinds.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/content/sync/content_remote_data_source.h"
#include "features/content/sync/content_remote_mapper.h"
#include "features/content/sync/publication_sync_records.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/pulled_page.h"
#include "features/sync/service/sync_kind_builders.h"
#include "features/sync/service/sync_kind_keys.h"
#include "features/sync/service/sync_metadata_store.h"

namespace {

// The publications and origin record that a pulled item brings along.
void upsertRemoteChildren(PulledPage& page, const Json& resource, const QString& contentId)
{
    SqlConnection& sql = page.sql();
    const QString& userId = page.userId();
    const DriftContentDataSource contents;
    // The raw elements are kept beside the mapped records: the page is given elements[i] as the
    // cloud copy of publications[i], which holds as long as both lists come from the same filter
    // and order.
    const QList<Json> elements = ownPublicationElements(resource, contentId);
    const QList<PlatformPublication> publications = publicationsFromJson(resource, contentId, userId);
    for (qsizetype i = 0; i < publications.size(); ++i) {
        const PlatformPublication& publication = publications[i];
        const bool exists = contents.readPublicationByIdForUser(sql, publication.id, userId).has_value();
        page.apply(SyncKindKeys::publication, publication.id, elements[i], false,
                   {.write = [&] {
                        // The update returns a bool and the insert nothing, so the cast to void
                        // gives both branches of the conditional one type.
                        exists ? void(contents.updatePublicationForUser(sql, publication))
                               : contents.insertPublication(sql, publication);
                    }});
    }
    const std::optional<ContentSource> source = sourceFromJson(resource, contentId, userId);
    // An origin record is stored once. If the item already has one, the local record stays as it
    // is, even when the cloud's differs.
    if (source && !contents.readSourceForContent(sql, contentId, userId)) {
        contents.insertSource(sql, *source);
    }
}

// Reads the local row, maps the resource unless the change is a delete, settles the project link
// and then applies the change. Returning notYet happens before page.apply, so an item that still
// waits for its project has written neither its row nor its children.
PullOutcome applyPulledContent(PulledPage& page, const PulledChange& change)
{
    SqlConnection& sql = page.sql();
    const QString& userId = page.userId();
    const DriftContentDataSource contents;
    const std::optional<ContentItem> local = contents.readByIdForUser(sql, change.id, userId);
    // Stays empty for a delete. The write callback dereferences it, so it relies on running only
    // for a change that is not a delete.
    std::optional<ContentItem> item;
    if (!change.deleted) {
        // A link to a project that only this device has survives a cloud copy without one.
        const std::optional<QString> preserved =
            local && local->projectId && !isUuidV7(*local->projectId) ? local->projectId : std::nullopt;
        item = contentFromJson(change.resource, userId, preserved);
        // The link is passed as the item's own field and settled before the write, since the write
        // callback stores the item with the link it has by then.
        if (!page.settleLink(item->projectId, SyncKindKeys::project, change.overdue)) {
            return PullOutcome::notYet;
        }
    }
    page.apply(SyncKindKeys::content, change.id, change.resource, change.deleted,
               {.write =
                    [&] {
                        // The item's row goes first, because its publications and origin record
                        // refer to it by id.
                        local ? void(contents.updateForUser(sql, *item)) : contents.insert(sql, *item);
                        upsertRemoteChildren(page, change.resource, change.id);
                    },
                .remove =
                    [&] {
                        // The publications are listed while the item still exists: deleting the
                        // item takes them along, and their ids would then be lost and their sync
                        // records left behind.
                        for (const PlatformPublication& publication : contents.readForContent(sql, change.id, userId)) {
                            page.forget(SyncKindKeys::publication, publication.id);
                        }
                        contents.deleteForUser(sql, change.id, userId);
                    }});
    // Runs for deletes too, as a removed item also changes its project's progress. The project is
    // the one named by the resource, not a preserved local link.
    page.touch(SyncKindKeys::project, json::stringAt(change.resource, "projectId"));
    return PullOutcome::handled;
}

} // namespace

std::shared_ptr<const SyncKind> contentSyncKind(ContentRemoteDataSource& remote, std::shared_ptr<Clock> clock)
{
    using Remote = ContentRemoteDataSource;
    // The numbers fit those of publicationSyncKind, which has 2 for both: an item is written at 1,
    // before its publications, and deleted at 3, after them.
    auto kind = syncKindOf<ContentItemsTable>(SyncKindKeys::content, {.write = 1, .remove = 3},
                                              {contentDataKind, contentSyncStatusDataKind},
                                              &DriftContentDataSource::deleteForUser, remote, &Remote::patchContent,
                                              &Remote::deleteContent);
    kind->rules = {.dropsDeleteWithoutRow = true,
                   .updateNeedsVersion = true,
                   .conflictKeepsWholeAnswer = false,
                   .deleteResends = 3};
    const SyncMetadataStore store(clock);
    // The store is captured by value, so the callback stays usable after this function has
    // returned.
    kind->readRow = [store](SqlConnection& sql, const QString& id, const QString& userId, std::optional<qint64> version) {
        const DriftContentDataSource contents;
        return pushRowOf(contents.readByIdForUser(sql, id, userId), [&](const ContentItem& item) {
            const std::optional<ContentSource> source = contents.readSourceForContent(sql, id, userId);
            // The create body takes only visible publications, so one whose delete still waits for
            // the cloud is not created there again. The project is listed as parent because the
            // item's body refers to it.
            PushRow row{.createBody = contentCreateBody(item, visiblePublications(sql, store, id, userId), source),
                        .patchBody = patchBodyOf(item, version, contentPatchBody),
                        .parents = {{SyncKindKeys::project, item.projectId}}};
            // The path points at the id inside the create body that manualSourceBody draws on each
            // build; without this entry, comparing a cloud copy with a fresh body would always
            // find a difference.
            if (!source) {
                // Each create without an origin record sends a stand-in under a new id.
                row.drawnAnew.push_back("/source/id");
            }
            return row;
        });
    };
    kind->deleteRow = [store](SqlConnection& sql, const QString& id, const QString& userId) {
        const DriftContentDataSource contents;
        // Uses the unfiltered list on purpose of completeness: publications hidden by a waiting
        // delete have sync records too, and those must go with the item.
        for (const PlatformPublication& publication : contents.readForContent(sql, id, userId)) {
            store.remove(sql, SyncResourceType::platformPublication, publication.id);
        }
        contents.deleteForUser(sql, id, userId);
    };
    // The clock is read once per answer, so the records changed by it share one time.
    kind->afterAcceptedWrite = [store, clock](SqlConnection& sql, const QString& id, const QString& userId,
                                              const Json& answer) {
        syncPublicationsOf(sql, store, id, userId, answer, clock->now());
    };
    kind->create = createWith(remote, &Remote::createContent);
    kind->isStored = storedBy(&DriftContentDataSource::readByIdForUser);
    kind->applyPulled = applyPulledContent;
    return kind;
}
