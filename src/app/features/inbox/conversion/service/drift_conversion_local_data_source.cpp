/*
 * Maps conversion sessions and their draft revisions between the models and two tables, on the
 * connection that the caller passes in. A read takes the session row first and then its revisions,
 * and builds a model if the two together are readable. Local writes are split, so that a revision
 * can be added without rewriting the others, while a session from the remote side replaces the
 * stored revisions as a whole. Outcomes that the caller must act on, such as a row that is gone or
 * owned by someone else, come back as false and not as an error.
 */
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"

#include "core/database/sql_connection.h"
#include "core/database/tables/conversion_sessions.h"
#include "core/database/user_rows.h"
#include "core/utils/errors.h"

namespace {

// The draft is kept as one JSON text and the source as its storage name. revisionRow writes both,
// so the two functions have to change together.
DraftRevision revisionOf(const DraftRevisionRecord& row)
{
    return DraftRevision{
        .id = row.id,
        .sessionId = row.sessionId,
        .revisionNumber = int(row.revisionNumber),
        .draft = ContentDraft::fromJson(json::parse(row.draftJson)),
        .instruction = row.instruction,
        .source = fromStorage<DraftRevisionSource>(row.source),
        .createdAt = row.createdAt,
    };
}

// The model's current revision id is not optional, so a row without one can't become a session;
// neither can a row without revisions.
bool isReadable(const ConversionSessionRecord& row, const QList<DraftRevision>& revisions)
{
    return !revisions.isEmpty() && row.currentRevisionId;
}

ConversionSession sessionOf(const ConversionSessionRecord& row, QList<DraftRevision> revisions)
{
    // Guards the dereference of currentRevisionId below. readByIdForUser lets this error through,
    // while readActiveForInbox tests first and so doesn't meet it.
    if (!isReadable(row, revisions)) {
        throw StateError(QStringLiteral("Conversion session has no current revision."));
    }
    return ConversionSession{
        .id = row.id,
        .userId = row.userId,
        .inboxItemId = row.inboxItemId,
        .status = fromStorage<ConversionSessionStatus>(row.status),
        .currentRevisionId = *row.currentRevisionId,
        .convertedContentId = row.convertedContentId,
        .revisions = std::move(revisions),
        .createdAt = row.createdAt,
        .updatedAt = row.updatedAt,
    };
}

// Every column but the id and owner.
ConversionSessionsCompanion changeableColumns(const ConversionSession& session)
{
    ConversionSessionsCompanion row;
    row.inboxItemId = session.inboxItemId;
    row.status = toStorage(session.status);
    row.currentRevisionId = session.currentRevisionId;
    row.convertedContentId = session.convertedContentId;
    row.createdAt = session.createdAt;
    row.updatedAt = session.updatedAt;
    return row;
}

// Adds the id and owner, which a new row needs. An update that has already matched a row on both
// can do with changeableColumns.
ConversionSessionsCompanion allColumns(const ConversionSession& session)
{
    ConversionSessionsCompanion row = changeableColumns(session);
    row.id = session.id;
    row.userId = session.userId;
    return row;
}

// The owner is passed in because a revision doesn't carry one. The session id is separate as well,
// so the caller decides which session the row belongs to.
DraftRevisionsCompanion revisionRow(const QString& userId, const QString& sessionId, const DraftRevision& revision)
{
    DraftRevisionsCompanion row;
    row.id = revision.id;
    row.userId = userId;
    row.sessionId = sessionId;
    row.revisionNumber = qint64(revision.revisionNumber);
    row.draftJson = QString::fromUtf8(json::serialize(revision.draft.toJson()));
    row.instruction = revision.instruction;
    row.source = toStorage(revision.source);
    row.createdAt = revision.createdAt;
    return row;
}

// A revision row of the session, whatever session id the revision names: a revision never lands
// under another session.
DraftRevisionsCompanion revisionRow(const ConversionSession& session, const DraftRevision& revision)
{
    return revisionRow(session.userId, session.id, revision);
}

QList<DraftRevision> revisionsOf(SqlConnection& sql, const ConversionSessionRecord& row)
{
    // Ascending order puts revision 1 first and the newest last, the same order in which
    // appendRevision extends the list in memory.
    const auto revisions = sql.select<DraftRevisionsTable>(
        "WHERE session_id = ? AND user_id = ? ORDER BY revision_number ASC", row.id, row.userId);
    return user_rows::toModels(revisions, revisionOf);
}

void insertRevisions(SqlConnection& sql, const ConversionSession& session)
{
    for (const DraftRevision& revision : session.revisions) {
        sql.insert(revisionRow(session, revision));
    }
}

} // namespace

std::optional<ConversionSession> DriftConversionLocalDataSource::readByIdForUser(SqlConnection& sql,
                                                                                 const QString& id,
                                                                                 const QString& userId) const
{
    const auto row = sql.selectFirst<ConversionSessionsTable>(user_rows::byIdAndUser, id, userId);
    if (!row) {
        return std::nullopt;
    }
    return sessionOf(*row, revisionsOf(sql, *row));
}

std::optional<ConversionSession> DriftConversionLocalDataSource::readActiveForInbox(SqlConnection& sql,
                                                                                    const QString& inboxItemId,
                                                                                    const QString& userId) const
{
    const auto rows = sql.select<ConversionSessionsTable>(
        "WHERE user_id = ? AND inbox_item_id = ? AND status = ? ORDER BY updated_at DESC", userId, inboxItemId,
        toStorage(ConversionSessionStatus::active));
    // Goes from the latest update to older ones and skips rows that can't be read: if the session
    // updated at 12:00 has no revisions and the one from 11:00 has two, the second is returned.
    // One incomplete row therefore doesn't hide a usable session.
    for (const ConversionSessionRecord& row : rows) {
        QList<DraftRevision> revisions = revisionsOf(sql, row);
        if (isReadable(row, revisions)) {
            return sessionOf(row, std::move(revisions));
        }
    }
    return std::nullopt;
}

void DriftConversionLocalDataSource::insert(SqlConnection& sql, const ConversionSession& session) const
{
    // Keeps the session row and its revisions together: if a revision fails to insert, the session
    // row goes too, and no session without revisions is left behind. The lambda's own `sql` hides
    // the outer one, so both writes use the transaction's connection.
    sql.transaction([&](SqlConnection& sql) {
        sql.insert(allColumns(session));
        insertRevisions(sql, session);
    });
}

// Leaves the session row alone. To make the revision current, the caller must also call
// updateSession in the same job.
void DriftConversionLocalDataSource::insertRevision(SqlConnection& sql, const QString& userId,
                                                    const DraftRevision& revision) const
{
    sql.insert(revisionRow(userId, revision.sessionId, revision));
}

// Writes the session row and ignores `session.revisions`; new revisions go through insertRevision.
// False means that no row matched the id and owner, and the caller has to treat the change as
// lost.
bool DriftConversionLocalDataSource::updateSession(SqlConnection& sql, const ConversionSession& session) const
{
    return user_rows::update(sql, allColumns(session), session.id, session.userId);
}

// Makes the local copy equal to the given session, whether or not one is stored. False means that
// the id belongs to another user here, and then nothing is written.
bool DriftConversionLocalDataSource::replaceFromRemote(SqlConnection& sql, const ConversionSession& session) const
{
    return sql.transaction([&](SqlConnection& sql) {
        // Looks up by id without the owner on purpose: with the owner in the condition, another
        // user's row would seem absent and the code would go on to insert the same id.
        const auto stored = sql.selectFirst<ConversionSessionsTable>("WHERE id = ?", session.id);
        if (stored && stored->userId != session.userId) {
            return false;
        }
        if (stored) {
            // Old revisions go before the new ones are inserted. With 1 to 3 stored and 1 to 2
            // given, just 1 and 2 remain; without the delete, number 3 would stay and the others
            // would be inserted a second time.
            sql.remove<DraftRevisionsTable>("WHERE session_id = ? AND user_id = ?", session.id, session.userId);
            user_rows::update(sql, changeableColumns(session), session.id, session.userId);
        } else {
            sql.insert(allColumns(session));
        }
        insertRevisions(sql, session);
        return true;
    });
}

bool DriftConversionLocalDataSource::deleteForUser(SqlConnection& sql, const QString& id,
                                                   const QString& userId) const
{
    return user_rows::remove<ConversionSessionsTable>(sql, id, userId);
}

QStringList DriftConversionLocalDataSource::deleteForInboxItem(SqlConnection& sql, const QString& inboxItemId,
                                                               const QString& userId) const
{
    // The ids are gathered before the delete, as they can't be read afterwards. Both statements
    // use the same condition, so the list names the sessions that are removed, readable or not,
    // and is empty when there are none.
    QStringList ids;
    for (const ConversionSessionRecord& row :
         sql.select<ConversionSessionsTable>("WHERE inbox_item_id = ? AND user_id = ?", inboxItemId, userId)) {
        ids << row.id;
    }
    sql.remove<ConversionSessionsTable>("WHERE inbox_item_id = ? AND user_id = ?", inboxItemId, userId);
    return ids;
}
