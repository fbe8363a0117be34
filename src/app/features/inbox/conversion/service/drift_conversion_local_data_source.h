#pragma once

#include "features/inbox/conversion/model/conversion_session.h"

#include <QString>
#include <QStringList>

#include <optional>

class SqlConnection;

// The only code that touches "conversion_sessions" and "draft_revisions": maps a session row and
// its revision rows to ConversionSession and back, every statement scoped by the owner's user id.
// Runs inside a database job on the connection it is handed, so it joins that job's transaction.
// Stateless.
//
// A session is read with its revisions by number. A session without revisions or without a current
// revision id cannot be read (StateError "Conversion session has no current revision."), nor can
// one whose draft text is not a draft's JSON object (JsonFormatError, JsonShapeError). Unknown
// stored statuses and sources read as active and ai. Database failures propagate unchanged.
class DriftConversionLocalDataSource {
public:
    std::optional<ConversionSession> readByIdForUser(SqlConnection& sql, const QString& id,
                                                     const QString& userId) const;
    // The owner's active session of the inbox item updated last. An active session without
    // revisions or without a current revision id (the cloud may hold one) is passed over: it must
    // neither block a new conversion of the item nor fail the reader.
    std::optional<ConversionSession> readActiveForInbox(SqlConnection& sql, const QString& inboxItemId,
                                                        const QString& userId) const;
    // The session row and its revisions, as one unit that rolls back alone when it fails. A
    // revision number or id taken already fails with the database's constraint error.
    void insert(SqlConnection& sql, const ConversionSession& session) const;
    void insertRevision(SqlConnection& sql, const QString& userId, const DraftRevision& revision) const;
    // Writes every column of the session row of this id and owner; its revisions are left alone.
    // True when exactly one row matched.
    bool updateSession(SqlConnection& sql, const ConversionSession& session) const;
    // Writes the session as the cloud holds it, as one unit that rolls back alone when it fails:
    // inserts the session row or rewrites it, and replaces all its revisions with the given ones,
    // each stored under this session. False, writing nothing, when the id belongs to another user's
    // session.
    bool replaceFromRemote(SqlConnection& sql, const ConversionSession& session) const;
    // True when exactly one session row was deleted; its revisions go with it (the schema does it).
    bool deleteForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
    // Deletes the owner's sessions of the inbox item with their revisions; the ids of those
    // deleted.
    QStringList deleteForInboxItem(SqlConnection& sql, const QString& inboxItemId, const QString& userId) const;
};
