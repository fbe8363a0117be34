#pragma once

#include "features/content/ingestion/model/prepared_content_draft.h"
#include "features/content/model/content_draft.h"
#include "features/inbox/conversion/model/conversion_session.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The signed-in user's conversion sessions: every read and change of them goes through here. Every
// operation works for the current user of the session and fails with
// StateError(UserSession::noCurrentUserMessage) when nobody is signed in. Each change is one
// transaction with its outbox entry. Failures (conversion_failures.h): a session that is not the
// user's, also one gone when it is written, is "Conversion session does not exist for this user.";
// a new revision of a closed session "Conversion session is no longer active."; another status for
// a closed session "Completed or cancelled conversion cannot change status.". A failed change
// writes nothing.
class ConversionRepository {
public:
    virtual ~ConversionRepository() = default;

    // The item's active session updated last; none when it has none that can be read.
    [[nodiscard]] virtual QCoro::Task<std::optional<ConversionSession>> getActiveForInbox(QString inboxItemId) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<ConversionSession>> getById(QString id) = 0;

    // The item's active session, the draft then dropped; else a new active session whose first
    // revision (by the AI) holds the draft, its origin rewritten to the inbox with the request id
    // "inbox-conversion:<session id>" that every later revision keeps.
    [[nodiscard]] virtual QCoro::Task<ConversionSession> create(QString inboxItemId, ContentDraft draft) = 0;
    // Appends the draft as the next revision and makes it current; a blank instruction is stored
    // as none.
    [[nodiscard]] virtual QCoro::Task<ConversionSession> addRevision(QString sessionId, ContentDraft draft,
                                                                     std::optional<QString> instruction,
                                                                     DraftRevisionSource source) = 0;
    // Appends a copy of the revision's draft as a new revision by the user, "恢复版本 <number>".
    // StateError("Revision does not belong to this session.") for a revision of another session.
    [[nodiscard]] virtual QCoro::Task<ConversionSession> restoreRevision(QString sessionId, QString revisionId) = 0;
    // A session already completed with this content id is given back unchanged.
    [[nodiscard]] virtual QCoro::Task<ConversionSession> complete(QString sessionId, QString contentId) = 0;
    // A cancelled session is given back unchanged.
    [[nodiscard]] virtual QCoro::Task<ConversionSession> cancel(QString sessionId) = 0;

    // The confirm's writes as one transaction: the content item made from the prepared draft (or
    // the one its request id made before), the session's inbox item converted to it and the
    // session completed with it; the content item's id. An item converted meanwhile keeps its
    // content item and nothing new is made. StateError("Inbox item no longer exists.") when the
    // item is gone or waits for its cloud delete; the failures of content_draft_creation pass
    // unchanged. Any failure rolls back every write.
    [[nodiscard]] virtual QCoro::Task<QString> confirm(QString sessionId, PreparedContentDraft draft) = 0;
};
