/*
 * Holds the state rules of a conversion session, written as steps that run inside a database job
 * of the caller. A new session is only built in memory, while appending a revision or changing the
 * status also writes the rows and then marks the session in the outbox. Both changes are allowed
 * from the active status, apart from a status change that is already done, which succeeds without
 * a write. The steps open no transaction themselves, so a throw between two writes relies on the
 * caller's job to undo the first.
 */
#include "features/inbox/conversion/repository/conversion_session_steps.h"

#include "core/id/uuid_v7.h"
#include "core/utils/errors.h"
#include "features/inbox/conversion/repository/conversion_failures.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"
#include "features/sync/model/sync_record.h"

namespace {

// For a session with the id "s1" the request id is "inbox-conversion:s1". It depends on nothing
// but the session, so it comes out the same each time.
const QString requestIdPrefix = QStringLiteral("inbox-conversion:");

// " shorter " becomes "shorter"; "   ", an empty text and none all become none.
std::optional<QString> trimmedOrNone(const std::optional<QString>& text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// Every revision of a session shares the session's request id, so a confirm repeated with any of
// them makes one content item at most.
ContentDraftOrigin inboxOrigin(const ContentDraftOrigin& origin, const QString& sessionId)
{
    // Starts from a copy, so the origin's other fields stay as the draft gave them.
    ContentDraftOrigin inbox = origin;
    inbox.sourceType = ContentSourceType::inbox;
    inbox.sourceRequestId = requestIdPrefix + sessionId;
    return inbox;
}

void rewriteSession(SqlConnection& sql, const DriftConversionLocalDataSource& conversions, const ConversionSession& session)
{
    // A pull may have deleted the row since it was read; reporting success would lose the change.
    if (!conversions.updateSession(sql, session)) {
        throw StateError(conversion_failures::sessionMissing);
    }
}

// Without a content id the status alone decides, which is what a cancel needs. With one, the ids
// must match too: a session completed with "c1" is already there for "c1" but not for "c2", which
// then fails as locked.
bool alreadyThere(const ConversionSession& session, ConversionSessionStatus target,
                  const std::optional<QString>& contentId)
{
    return session.status == target && (!contentId || session.convertedContentId == contentId);
}

} // namespace

namespace conversion_session_steps {

ConversionSession requireOwned(SqlConnection& sql, const DriftConversionLocalDataSource& conversions,
                               const QString& id, const QString& userId)
{
    std::optional<ConversionSession> session = conversions.readByIdForUser(sql, id, userId);
    // A missing session and one of another user give the same error, so the caller can't tell them
    // apart.
    if (!session) {
        throw StateError(conversion_failures::sessionMissing);
    }
    return *std::move(session);
}

// Writes nothing and records nothing: the caller inserts the session with its revision and marks
// the create in the outbox.
ConversionSession newSession(const QString& userId, const QString& inboxItemId, const ContentDraft& draft, Instant now)
{
    // Made before the draft is touched, since both the origin's request id and the revision refer
    // to it.
    const QString sessionId = createScopedId(userId, QStringLiteral("conversion"), now);
    ContentDraft first = draft;
    first.origin = inboxOrigin(draft.origin, sessionId);
    const DraftRevision revision{
        .id = createScopedId(userId, QStringLiteral("revision"), now),
        .sessionId = sessionId,
        .revisionNumber = 1,
        .draft = std::move(first),
        .instruction = std::nullopt,
        .source = DraftRevisionSource::ai,
        .createdAt = now,
    };
    return ConversionSession{
        .id = sessionId,
        .userId = userId,
        .inboxItemId = inboxItemId,
        .status = ConversionSessionStatus::active,
        .currentRevisionId = revision.id,
        .convertedContentId = std::nullopt,
        .revisions = {revision},
        .createdAt = now,
        .updatedAt = now,
    };
}

// Works on the session as passed in, so the caller must have read it, with its revisions, in the
// same job; an older copy could carry a stale status or an outdated count.
std::pair<ConversionSession, LocalChangeReceipt> appendRevision(SqlConnection& sql,
                                                                const DriftConversionLocalDataSource& conversions,
                                                                const SyncOutbox& outbox,
                                                                const ConversionSession& session,
                                                                const ContentDraft& draft,
                                                                const std::optional<QString>& instruction,
                                                                DraftRevisionSource source, Instant now)
{
    if (session.status != ConversionSessionStatus::active) {
        throw StateError(conversion_failures::noLongerActive);
    }
    // The number follows from the loaded list: with three revisions the new one is number 4. A
    // session passed with part of its revisions would repeat a number.
    const DraftRevision revision{
        .id = createScopedId(session.userId, QStringLiteral("revision"), now),
        .sessionId = session.id,
        .revisionNumber = int(session.revisions.size()) + 1,
        .draft = draft,
        .instruction = trimmedOrNone(instruction),
        .source = source,
        .createdAt = now,
    };
    ConversionSession changed = session;
    changed.updatedAt = now;
    changed.currentRevisionId = revision.id;
    changed.revisions.append(revision);
    // Two writes are needed, as inserting a revision leaves the session row alone and updating the
    // session ignores its revision list. If the row is gone, the second throws and the job's
    // rollback takes the new revision back.
    conversions.insertRevision(sql, session.userId, revision);
    rewriteSession(sql, conversions, changed);
    // The entry names the session, not the revision: a revision is pushed as part of its session.
    const LocalChangeReceipt receipt = outbox.markLocalChange(sql, SyncOperation::update, session.id,
                                                              SyncResourceType::conversionSession);
    return {std::move(changed), receipt};
}

std::pair<ConversionSession, LocalChangeReceipt> changeStatus(SqlConnection& sql,
                                                              const DriftConversionLocalDataSource& conversions,
                                                              const SyncOutbox& outbox, const QString& sessionId,
                                                              const QString& userId, ConversionSessionStatus target,
                                                              const std::optional<QString>& contentId, Instant now)
{
    ConversionSession session = requireOwned(sql, conversions, sessionId, userId);
    // Comes before the test for an active session, or repeating a finished complete or cancel
    // would fail as locked. The empty receipt says that there is nothing to push.
    if (alreadyThere(session, target, contentId)) {
        return {std::move(session), LocalChangeReceipt{}};
    }
    if (session.status != ConversionSessionStatus::active) {
        throw StateError(conversion_failures::statusLocked);
    }
    session.updatedAt = now;
    session.status = target;
    // A cancel brings no content id and leaves the stored one as it is.
    if (contentId) {
        session.convertedContentId = contentId;
    }
    rewriteSession(sql, conversions, session);
    const LocalChangeReceipt receipt = outbox.markLocalChange(sql, SyncOperation::update, sessionId,
                                                              SyncResourceType::conversionSession);
    return {std::move(session), receipt};
}

} // namespace conversion_session_steps
