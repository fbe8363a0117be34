/*
 * Defines how the sync engine pushes and pulls single publications, apart from those that travel
 * inside their item's create or pulled copy. A push reads the row and builds a create body, to be
 * sent under the content item, and a patch body for the publication itself. A pull first makes
 * sure that a new publication has its item, then hands the page one callback to write the row and
 * one to remove it. The row is read before either callback runs, which settles whether a write
 * inserts or updates.
 */
#include "features/content/sync/content_sync_kinds.h"

#include "core/database/tables/platform_publications.h"
#include "core/utils/json_fields.h"
#include "features/content/model/content_data_kinds.h"
#include "features/content/service/drift_platform_publication_data_source.h"
#include "features/content/sync/content_remote_data_source.h"
#include "features/content/sync/content_remote_mapper.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/pulled_page.h"
#include "features/sync/service/sync_kind_builders.h"
#include "features/sync/service/sync_kind_keys.h"

namespace {

// The content id appears twice for two uses: createParentId names the item in the create request's
// path, and parents tells the engine which record this one depends on.
std::optional<PushRow> publicationRow(SqlConnection& sql, const QString& id, const QString& userId,
                                      std::optional<qint64> version)
{
    return pushRowOf(DriftPlatformPublicationDataSource().readPublicationByIdForUser(sql, id, userId),
                     [&](const PlatformPublication& publication) {
                         return PushRow{.createBody = publicationBody(publication),
                                        .patchBody = patchBodyOf(publication, version, publicationPatchBody),
                                        .createParentId = publication.contentId,
                                        .parents = {{SyncKindKeys::content, publication.contentId}}};
                     });
}

PullOutcome applyPulledPublication(PulledPage& page, const PulledChange& change)
{
    const std::optional<QString> contentId = json::stringAt(change.resource, "contentId");
    if (!contentId) {
        return PullOutcome::handled;
    }
    SqlConnection& sql = page.sql();
    const QString& userId = page.userId();
    const DriftPlatformPublicationDataSource publications;
    const bool exists = publications.readPublicationByIdForUser(sql, change.id, userId).has_value();
    // Only a new publication needs this check. A stored one already has its item, and a delete
    // needs none. A new one whose item is absent gives notYet while it is not overdue, so it can
    // be tried again once the item has arrived.
    if (!change.deleted && !exists && !page.has(SyncKindKeys::content, *contentId)) {
        // A publication cannot exist without its content item: an overdue one is dropped.
        return change.overdue ? PullOutcome::handled : PullOutcome::notYet;
    }
    page.apply(SyncKindKeys::publication, change.id, change.resource, change.deleted,
               {.write =
                    [&] {
                        // Mapped inside the write callback, so a delete is not asked for the keys
                        // that a full publication must have.
                        const PlatformPublication publication = publicationFromJson(change.resource, *contentId, userId);
                        exists ? void(publications.updatePublicationForUser(sql, publication))
                               : publications.insertPublication(sql, publication);
                    },
                .remove = [&] { publications.deletePublicationForUser(sql, change.id, userId); }});
    return PullOutcome::handled;
}

} // namespace

std::shared_ptr<const SyncKind> publicationSyncKind(ContentRemoteDataSource& remote)
{
    using Remote = ContentRemoteDataSource;
    // Shares contentDataKind with the content item's kind, since publications are shown as part of
    // their items. With 2 on both sides, a publication is written after its item (1) and deleted
    // before it (3).
    auto kind = syncKindOf<PlatformPublicationsTable>(
        SyncKindKeys::publication, {.write = 2, .remove = 2}, {contentDataKind},
        &DriftPlatformPublicationDataSource::deletePublicationForUser, remote, &Remote::patchPublication,
        &Remote::deletePublication);
    kind->rules = {.dropsDeleteWithoutRow = true};
    kind->readRow = publicationRow;
    // createPublication takes the item's id besides the body, unlike createContent, hence the
    // builder that supplies a parent id; publicationRow provides it.
    kind->create = createUnderParent(remote, &Remote::createPublication);
    kind->applyPulled = applyPulledPublication;
    return kind;
}
