/*
 * Builds the push kinds of inbox items and conversion sessions and puts them in the table under
 * their resource types. Each kind starts from pushKindOf, which supplies the ownership check, the
 * patch and a plain row delete, and then gets its own row reader and create. The two are linked
 * both ways: a session names its inbox item as a parent, and deleting an item locally clears its
 * sessions' records. The kinds keep references to the remotes, which must therefore outlive them.
 */
#include "core/database/tables/conversion_sessions.h"
#include "core/database/tables/inbox_items.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"
#include "features/inbox/conversion/sync/conversion_remote_data_source.h"
#include "features/inbox/conversion/sync/conversion_remote_mapper.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/inbox/sync/inbox_remote_data_source.h"
#include "features/inbox/sync/inbox_remote_mapper.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/sync_metadata_store.h"
#include "features/sync/service/sync_push_kinds.h"

namespace {

// An accepted delete takes along the item's conversion sessions, which cannot outlive it locally,
// with their sync records.
std::shared_ptr<const SyncPushKind> inboxKind(InboxRemoteDataSource& remote, const SyncMetadataStore& store)
{
    using Remote = InboxRemoteDataSource;
    // The plain delete passed here is replaced just below, because it would leave the sessions'
    // sync records behind.
    auto kind = pushKindOf<InboxItemsTable>(&DriftInboxLocalDataSource::deleteForUser, remote, &Remote::patch, &Remote::remove);
    // The store is captured by value, since the caller passes a temporary that is gone before any
    // delete runs.
    kind->deleteRow = [store](SqlConnection& sql, const QString& id, const QString& userId) {
        const DriftInboxLocalDataSource::Removal removal =
            DriftInboxLocalDataSource().deleteWithDependentsForUser(sql, id, userId);
        // The ids come from the delete itself, as the session rows can no longer be looked up
        // afterwards.
        for (const QString& sessionId : removal.removedSessionIds) {
            store.remove(sql, SyncResourceType::conversionSession, sessionId);
        }
    };
    kind->readRow = [](SqlConnection& sql, const QString& id, const QString& userId, std::optional<qint64> version) {
        return pushRowOf(DriftInboxLocalDataSource().readByIdForUser(sql, id, userId), [&](const InboxItem& item) {
            return PushRow{.createBody = inboxCreateBody(item), .patchBody = patchBodyOf(item, version, inboxPatchBody)};
        });
    };
    kind->create = createWith(remote, &Remote::create);
    return kind;
}

// Sessions are never deleted in the cloud: a pending delete is sent as the session's write.
std::shared_ptr<const SyncPushKind> conversionKind(ConversionRemoteDataSource& remote)
{
    using Remote = ConversionRemoteDataSource;
    // Without a remove argument the kind's remove stays empty, which is how the push recognises
    // such a kind.
    auto kind = pushKindOf<ConversionSessionsTable>(&DriftConversionLocalDataSource::deleteForUser, remote, &Remote::patch);
    kind->readRow = [](SqlConnection& sql, const QString& id, const QString& userId, std::optional<qint64> version) {
        return pushRowOf(DriftConversionLocalDataSource().readByIdForUser(sql, id, userId),
                         [&](const ConversionSession& session) {
                             // A session without a server version gets no patch body, only a
                             // create body, and its push waits while the inbox item's first create
                             // is pending.
                             return PushRow{.createBody = conversionCreateBody(session),
                                            .patchBody = patchBodyOf(session, version, conversionPatchBody),
                                            .parents = {{SyncResourceType::inboxItem, session.inboxItemId}}};
                         });
    };
    kind->create = createWith(remote, &Remote::create);
    return kind;
}

} // namespace

void addInboxPushKinds(SyncPushKinds& kinds, InboxRemoteDataSource& inbox, ConversionRemoteDataSource& conversions,
                       std::shared_ptr<Clock> clock)
{
    kinds.insert(SyncResourceType::inboxItem, inboxKind(inbox, SyncMetadataStore(std::move(clock))));
    kinds.insert(SyncResourceType::conversionSession, conversionKind(conversions));
}
