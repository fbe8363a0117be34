/*
 * Runs the session operations as coroutines that hand a lambda to the database. The user id, and
 * for a change the time, are taken before the job starts and copied into the lambda, which reads
 * through the data source and leaves the state rules to conversion_session_steps. A read goes
 * straight to the database, while a change returns its result paired with a receipt for
 * writeAndSync, along with the data kinds it may touch. Completing and cancelling share one
 * private method, and the confirm is left to ConversionConfirmation.
 */
#include "features/inbox/conversion/repository/session_conversion_repository.h"

#include "core/database/app_database.h"
#include "core/id/uuid_v7.h"
#include "core/platform/clock.h"
#include "core/utils/errors.h"
#include "features/auth/provider/user_session.h"
#include "features/content/model/content_data_kinds.h"
#include "features/inbox/conversion/model/conversion_data_kind.h"
#include "features/inbox/conversion/repository/conversion_confirmation.h"
#include "features/inbox/conversion/repository/conversion_failures.h"
#include "features/inbox/conversion/repository/conversion_session_steps.h"
#include "features/inbox/model/inbox_data_kind.h"
#include "features/sync/service/synced_write.h"

#include <utility>

namespace {

// Ends in a space because the revision number is appended directly: restoring revision 2 stores
// "恢复版本 2".
const QString restoredInstruction = QStringLiteral("恢复版本 ");

// The result points into the session's own list, so the session must outlive it. An id that isn't
// in the list throws, whether it is unknown or belongs to another session.
const DraftRevision& revisionWithId(const ConversionSession& session, const QString& revisionId)
{
    for (const DraftRevision& revision : session.revisions) {
        if (revision.id == revisionId) {
            return revision;
        }
    }
    throw StateError(conversion_failures::foreignRevision);
}

} // namespace

QCoro::Task<std::optional<ConversionSession>> SessionConversionRepository::getActiveForInbox(QString inboxItemId)
{
    // Read once and captured, so the job keeps to this user even if another one signs in while it
    // waits. When nobody is signed in this throws before the database is used, and the caller gets
    // the error on awaiting the task.
    const QString userId = session_.requireCurrentUser().id;
    // The lambda owns copies of all it uses, since it runs as a database job and must not depend
    // on this object or on the coroutine's locals.
    auto read = [conversions = conversions_, inboxItemId, userId](SqlConnection& sql) {
        return conversions.readActiveForInbox(sql, inboxItemId, userId);
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<std::optional<ConversionSession>> SessionConversionRepository::getById(QString id)
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [conversions = conversions_, id, userId](SqlConnection& sql) {
        // None stands for a missing session and for one of another user. A session row without
        // revisions or a current revision throws StateError here, whereas getActiveForInbox passes
        // over it.
        return conversions.readByIdForUser(sql, id, userId);
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<ConversionSession> SessionConversionRepository::create(QString inboxItemId, ContentDraft draft)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    // The lookup and the insert share the job, so two creates never leave two active sessions.
    auto write = [conversions = conversions_, outbox = outbox_, inboxItemId, draft, userId,
                  now](SqlConnection& sql) -> std::pair<ConversionSession, LocalChangeReceipt> {
        if (std::optional<ConversionSession> active = conversions.readActiveForInbox(sql, inboxItemId, userId)) {
            // The empty receipt marks that nothing changed, so handing back an existing session
            // causes no announcement and no sync pass.
            return {*std::move(active), LocalChangeReceipt{}};
        }
        ConversionSession session = conversion_session_steps::newSession(userId, inboxItemId, draft, now);
        // Stores the session row and its first revision together; the one outbox entry for the
        // session covers both.
        conversions.insert(sql, session);
        const LocalChangeReceipt receipt = outbox.markLocalChange(sql, SyncOperation::create, session.id,
                                                                  SyncResourceType::conversionSession);
        return {std::move(session), receipt};
    };
    co_return co_await writeAndSync(database_, sync_, changes_, {conversionSessionDataKind}, std::move(write));
}

QCoro::Task<ConversionSession> SessionConversionRepository::addRevision(QString sessionId, ContentDraft draft,
                                                                        std::optional<QString> instruction,
                                                                        DraftRevisionSource source)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    auto write = [conversions = conversions_, outbox = outbox_, sessionId, draft, instruction, source, userId,
                  now](SqlConnection& sql) {
        // Read inside the job, so that the ownership, the status and the next revision number rest
        // on what is stored at the time of the write.
        const ConversionSession session = conversion_session_steps::requireOwned(sql, conversions, sessionId, userId);
        return conversion_session_steps::appendRevision(sql, conversions, outbox, session, draft, instruction, source,
                                                        now);
    };
    co_return co_await writeAndSync(database_, sync_, changes_, {conversionSessionDataKind}, std::move(write));
}

QCoro::Task<ConversionSession> SessionConversionRepository::restoreRevision(QString sessionId, QString revisionId)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    auto write = [conversions = conversions_, outbox = outbox_, sessionId, revisionId, userId,
                  now](SqlConnection& sql) {
        const ConversionSession session = conversion_session_steps::requireOwned(sql, conversions, sessionId, userId);
        // Refers into `session`, which stays alive and unchanged until appendRevision has
        // returned. This check comes before the one for an active session, so a foreign revision
        // id on a closed session is reported as foreign.
        const DraftRevision& restored = revisionWithId(session, revisionId);
        // History only grows: restoring revision 2 of a session with five adds number 6 with the
        // draft of number 2, and revisions 3 to 5 stay.
        return conversion_session_steps::appendRevision(sql, conversions, outbox, session, restored.draft,
                                                        restoredInstruction + QString::number(restored.revisionNumber),
                                                        DraftRevisionSource::user, now);
    };
    co_return co_await writeAndSync(database_, sync_, changes_, {conversionSessionDataKind}, std::move(write));
}

// Changes the session alone. The content item and the inbox item are not written here; confirm is
// the operation that writes all three.
QCoro::Task<ConversionSession> SessionConversionRepository::complete(QString sessionId, QString contentId)
{
    co_return co_await changeStatus(std::move(sessionId), ConversionSessionStatus::completed, std::move(contentId));
}

QCoro::Task<ConversionSession> SessionConversionRepository::cancel(QString sessionId)
{
    // With no content id, a session that is already cancelled matches on its status alone and
    // comes back unchanged; a completed one fails as locked.
    co_return co_await changeStatus(std::move(sessionId), ConversionSessionStatus::cancelled, std::nullopt);
}

QCoro::Task<ConversionSession> SessionConversionRepository::changeStatus(QString sessionId,
                                                                         ConversionSessionStatus target,
                                                                         std::optional<QString> contentId)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    auto write = [conversions = conversions_, outbox = outbox_, sessionId, target, contentId, userId,
                  now](SqlConnection& sql) {
        return conversion_session_steps::changeStatus(sql, conversions, outbox, sessionId, userId, target, contentId,
                                                      now);
    };
    co_return co_await writeAndSync(database_, sync_, changes_, {conversionSessionDataKind}, std::move(write));
}

QCoro::Task<QString> SessionConversionRepository::confirm(QString sessionId, PreparedContentDraft draft)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    // An id on offer, used if the job really makes a content item. The task returns the id from
    // the job, which differs when the inbox item was converted before or the request id already
    // made an item.
    const QString contentId = createUuidV7(now);
    auto write = [confirmation = ConversionConfirmation(outbox_), sessionId, draft, contentId, userId,
                  now](SqlConnection& sql) { return confirmation.run(sql, sessionId, userId, draft, contentId, now); };
    // Names three kinds because the confirm can write a content item, an inbox item and a session.
    // Leaving one out would keep its listeners from hearing of the change.
    co_return co_await writeAndSync(database_, sync_, changes_,
                                    {contentDataKind, inboxItemDataKind, conversionSessionDataKind}, std::move(write));
}
