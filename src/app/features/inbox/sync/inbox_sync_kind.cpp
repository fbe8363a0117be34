/*
 * Describes inbox items to the sync engine: the kind starts from the shared builder and then
 * receives its own row reader, create call, existence test, delete and pull handler. Outgoing
 * changes go from the stored row through the mapper's bodies; pulled ones go from resource to item
 * to row. Both delete paths first remove the item with its dependents and then clear the sync
 * records of the conversion sessions that went with it.
 */
#include "features/inbox/sync/inbox_sync_kind.h"

#include "core/database/tables/inbox_items.h"
#include "features/inbox/model/inbox_data_kind.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/inbox/sync/inbox_remote_data_source.h"
#include "features/inbox/sync/inbox_remote_mapper.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/pulled_page.h"
#include "features/sync/service/sync_kind_builders.h"
#include "features/sync/service/sync_kind_keys.h"
#include "features/sync/service/sync_metadata_store.h"

namespace {

std::optional<PushRow> inboxRow(SqlConnection& sql, const QString& id, const QString& userId,
                                std::optional<qint64> version)
{
    // Both bodies are built from one read of the row, so they describe the same state of the item.
    return pushRowOf(DriftInboxLocalDataSource().readByIdForUser(sql, id, userId), [&](const InboxItem& item) {
        return PushRow{.createBody = inboxCreateBody(item), .patchBody = patchBodyOf(item, version, inboxPatchBody)};
    });
}

PullOutcome applyPulledInbox(PulledPage& page, const PulledChange& change)
{
    SqlConnection& sql = page.sql();
    const QString& userId = page.userId();
    // Stays empty for a deletion, whose resource is not parsed. The write callback below
    // dereferences it, so that callback may run only for a change that is not a deletion.
    std::optional<InboxItem> item;
    if (!change.deleted) {
        item = inboxFromJson(change.resource, userId);
        // The link has to be settled before the item is written, since the row stores the link.
        // Returning notYet here comes before page.apply, so the item's row stays as it was.
        if (!page.settleLink(item->convertedContentId, SyncKindKeys::content, change.overdue)) {
            return PullOutcome::notYet;
        }
    }
    const DriftInboxLocalDataSource inbox;
    const bool exists = inbox.readByIdForUser(sql, change.id, userId).has_value();
    // The callbacks capture locals by reference and are valid only during this call. The lookup
    // above decides between update and insert.
    page.apply(SyncKindKeys::inboxItem, change.id, change.resource, change.deleted,
               {.write = [&] { exists ? void(inbox.updateForUser(sql, *item)) : inbox.insert(sql, *item); },
                .remove =
                    [&] {
                        const auto removal = inbox.deleteWithDependentsForUser(sql, change.id, userId);
                        // The ids must come from the delete's result, because the session rows are
                        // already gone and could no longer be looked up.
                        for (const QString& sessionId : removal.removedSessionIds) {
                            page.forget(SyncKindKeys::conversion, sessionId);
                        }
                    }});
    return PullOutcome::handled;
}

} // namespace

std::shared_ptr<const SyncKind> inboxSyncKind(InboxRemoteDataSource& remote, std::shared_ptr<Clock> clock)
{
    using Remote = InboxRemoteDataSource;
    auto kind = syncKindOf<InboxItemsTable>(SyncKindKeys::inboxItem, {.write = 5, .remove = 0},
                                            {inboxItemDataKind, inboxSyncStatusDataKind},
                                            &DriftInboxLocalDataSource::deleteForUser, remote, &Remote::patch,
                                            &Remote::remove);
    // Assigned after the builder has run, so this is the delete the kind ends up with. The closure
    // owns its metadata store, and the clock is moved into it, so the parameter must not be used
    // after this point.
    kind->deleteRow = [store = SyncMetadataStore(std::move(clock))](SqlConnection& sql, const QString& id,
                                                                     const QString& userId) {
        const DriftInboxLocalDataSource::Removal removal =
            DriftInboxLocalDataSource().deleteWithDependentsForUser(sql, id, userId);
        for (const QString& sessionId : removal.removedSessionIds) {
            store.remove(sql, SyncResourceType::conversionSession, sessionId);
        }
    };
    kind->readRow = inboxRow;
    kind->create = createWith(remote, &Remote::create);
    kind->isStored = storedBy(&DriftInboxLocalDataSource::readByIdForUser);
    kind->applyPulled = applyPulledInbox;
    return kind;
}
