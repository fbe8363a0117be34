/*
 * Supplies the callbacks through which the sync engine pushes and pulls conversion sessions. On a
 * push, the stored session is read once and turned into both request bodies, with its inbox item
 * named as parent. On a pull, a change is first checked for its current revision, then for the
 * records it links to, and only then given to the page to write or remove. A change that has to
 * wait returns before page.apply, so its session is not stored yet.
 */
#include "features/inbox/conversion/sync/conversion_sync_kind.h"

#include "core/database/tables/conversion_sessions.h"
#include "core/utils/json_fields.h"
#include "features/inbox/conversion/model/conversion_data_kind.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"
#include "features/inbox/conversion/sync/conversion_remote_data_source.h"
#include "features/inbox/conversion/sync/conversion_remote_mapper.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/pulled_page.h"
#include "features/sync/service/sync_kind_builders.h"
#include "features/sync/service/sync_kind_keys.h"

namespace {

std::optional<PushRow> conversionRow(SqlConnection& sql, const QString& id, const QString& userId,
                                     std::optional<qint64> version)
{
    // Both bodies come from the same read of the session, so they cannot disagree about its state.
    // The version is used for the patch alone.
    return pushRowOf(DriftConversionLocalDataSource().readByIdForUser(sql, id, userId),
                     [&](const ConversionSession& session) {
                         return PushRow{.createBody = conversionCreateBody(session),
                                        .patchBody = patchBodyOf(session, version, conversionPatchBody),
                                        .parents = {{SyncKindKeys::inboxItem, session.inboxItemId}}};
                     });
}

// A session the local tables can hold names its current revision among its revisions.
bool carriesCurrentRevision(const Json& session)
{
    // Looks at the raw JSON because conversionFromJson would throw on a null current revision id,
    // while here such a session is merely passed over. With current "r2", revisions "r1" and "r2"
    // give true, and "r1" alone gives false.
    const std::optional<QString> current = json::stringAt(session, "currentRevisionId");
    if (!current) {
        return false;
    }
    for (const Json& revision : json::objectElements(session.value("revisions", Json()))) {
        // A revision without an id yields an empty optional, which cannot equal current, known to
        // be set at this point.
        if (json::stringAt(revision, "id") == current) {
            return true;
        }
    }
    return false;
}

PullOutcome applyPulledConversion(PulledPage& page, const PulledChange& change)
{
    SqlConnection& sql = page.sql();
    const QString& userId = page.userId();
    std::optional<ConversionSession> session;
    // A deletion needs nothing but the change's id, so it skips the checks and leaves session
    // empty.
    if (!change.deleted) {
        // Reported as handled, not as notYet, because waiting for other records would not add the
        // absent revision.
        if (!carriesCurrentRevision(change.resource)) {
            return PullOutcome::handled;
        }
        session = conversionFromJson(change.resource, userId);
        if (!page.has(SyncKindKeys::inboxItem, session->inboxItemId)) {
            // A session cannot exist without its inbox item: an overdue one is dropped.
            return change.overdue ? PullOutcome::handled : PullOutcome::notYet;
        }
        // Comes after the inbox item check, since a session about to be dropped needs no link
        // settled, and before page.apply, so that the session is written with its link already
        // settled.
        if (!page.settleLink(session->convertedContentId, SyncKindKeys::content, change.overdue)) {
            return PullOutcome::notYet;
        }
    }
    const DriftConversionLocalDataSource conversions;
    // The write callback dereferences session, which is filled only for a change that is not a
    // deletion, so it must not run for a deleted one. Both callbacks capture locals by reference
    // and are valid only until this function returns.
    page.apply(SyncKindKeys::conversion, change.id, change.resource, change.deleted,
               {.write = [&] { conversions.replaceFromRemote(sql, *session); },
                .remove = [&] { conversions.deleteForUser(sql, change.id, userId); }});
    return PullOutcome::handled;
}

} // namespace

std::shared_ptr<const SyncKind> conversionSyncKind(ConversionRemoteDataSource& remote)
{
    using Remote = ConversionRemoteDataSource;
    // The order numbers put sessions at 6 for writes and 0 for removals, so a session is written
    // after the inbox item it refers to and removed before it.
    auto kind = syncKindOf<ConversionSessionsTable>(
        SyncKindKeys::conversion, {.write = 6, .remove = 0}, {conversionSessionDataKind},
        &DriftConversionLocalDataSource::deleteForUser, remote, &Remote::patch);
    // The callbacks are set while the kind is still mutable; the return type makes it const for
    // those who receive it.
    kind->readRow = conversionRow;
    kind->create = createWith(remote, &Remote::create);
    kind->applyPulled = applyPulledConversion;
    return kind;
}
