/*
 * Maps sync records and feed cursors to rows and back. The statements are constants, and the
 * methods bind their values by position, so a statement and the call that runs it must change
 * together. Rows are read by column name through recordFrom, whose helpers throw on values they
 * cannot read; on the way out, toStorage and the text helpers make the stored form. The list of
 * unanswered writes has its own pair of statements and is the one column read leniently.
 */
#include "features/sync/service/sync_metadata_store.h"

#include "core/database/sql_connection.h"
#include "core/platform/clock.h"
#include "core/utils/errors.h"
#include "core/utils/iso_date_time.h"
#include "core/utils/json.h"

namespace {

constexpr std::string_view selectOne = "SELECT * FROM sync_records WHERE resource_type = ? AND resource_id = ?";
// The column unanswered_writes_json is not listed, so a new row gets the column's default for it.
constexpr std::string_view insertOne =
    "INSERT INTO sync_records (resource_type, resource_id, server_version, sync_status, pending_operation, "
    "last_error_code, last_attempt_at, attempt_count, local_revision, remote_snapshot_json, created_at, updated_at) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Leaving out created_at lets a record keep its place in the order of pending however often it
// changes. The key comes last here, unlike in insertOne.
constexpr std::string_view updateOne =
    "UPDATE sync_records SET server_version = ?, sync_status = ?, pending_operation = ?, last_error_code = ?, "
    "last_attempt_at = ?, attempt_count = ?, local_revision = ?, remote_snapshot_json = ?, updated_at = ? "
    "WHERE resource_type = ? AND resource_id = ?";
constexpr std::string_view selectUnanswered =
    "SELECT unanswered_writes_json FROM sync_records WHERE resource_type = ? AND resource_id = ?";
// Sets this one column and not updated_at, so the list can change without the record looking
// changed.
constexpr std::string_view updateUnanswered =
    "UPDATE sync_records SET unanswered_writes_json = ? WHERE resource_type = ? AND resource_id = ?";
constexpr std::string_view deleteOne = "DELETE FROM sync_records WHERE resource_type = ? AND resource_id = ?";
// The status names are written into the SQL here and in the next query, so they must stay equal to
// what toStorage gives for SyncStatus. The id breaks ties between records created at the same
// time, which keeps the order repeatable.
constexpr std::string_view selectPending =
    "SELECT * FROM sync_records WHERE sync_status IN ('pending') ORDER BY created_at ASC, resource_id ASC";
constexpr std::string_view selectPendingOrFailed =
    "SELECT * FROM sync_records WHERE sync_status IN ('pending', 'failed') ORDER BY created_at ASC, resource_id ASC";
constexpr std::string_view selectForType = "SELECT * FROM sync_records WHERE resource_type = ?";
constexpr std::string_view selectHidden =
    "SELECT resource_id FROM sync_records WHERE resource_type = ? AND pending_operation = ?";
constexpr std::string_view selectCursor = "SELECT cursor FROM sync_cursors WHERE scope = ?";
// In the conflict branch, excluded is the row the insert tried to add, so the new cursor and time
// win. SQLite accepts this clause only with a unique index or primary key on scope.
constexpr std::string_view upsertCursor =
    "INSERT INTO sync_cursors (scope, cursor, updated_at) VALUES (?, ?, ?) "
    "ON CONFLICT(scope) DO UPDATE SET cursor = excluded.cursor, updated_at = excluded.updated_at";

// Reads the column as an optional first, so that a NULL is told apart from a real 0 or an empty
// text.
template <typename T>
T required(const SqlRow& row, const QString& column)
{
    std::optional<T> value = row.get<std::optional<T>>(column);
    if (!value) {
        throw ArgumentError(column, QStringLiteral("A required sync column is NULL."));
    }
    return *value;
}

// Turns a stored name back into its enum value, the reverse of toStorage. The error carries the
// stored text beside the column, so a renamed or unknown value can be found from the message.
template <typename Enum>
Enum named(const QString& column, const QString& stored)
{
    const std::optional<Enum> value = parseStorage<Enum>(stored);
    if (!value) {
        throw ArgumentError(column, QStringLiteral("No enum value with that name."), stored);
    }
    return *value;
}

Instant timeAt(const QString& column, const QString& text)
{
    const std::optional<Instant> time = iso_date_time::parseInstant(text);
    if (!time) {
        throw ArgumentError(column, QStringLiteral("Not an ISO-8601 date and time."), text);
    }
    return *time;
}

// Only NULL means no time. A text that is present but does not parse still throws through timeAt,
// so a damaged time is not taken for a missing one.
std::optional<Instant> optionalTimeAt(const SqlRow& row, const QString& column)
{
    const auto text = row.get<std::optional<QString>>(column);
    return text ? std::optional(timeAt(column, *text)) : std::nullopt;
}

// Builds the whole record or throws; no half-read record gets out. The columns that may be NULL
// are the server version, the pending operation, the last error code, the last attempt time and
// the remote snapshot.
SyncRecord recordFrom(const SqlRow& row)
{
    const auto operation = row.get<std::optional<QString>>(u"pending_operation");
    SyncRecord record;
    record.resourceType = required<QString>(row, QStringLiteral("resource_type"));
    record.resourceId = required<QString>(row, QStringLiteral("resource_id"));
    record.serverVersion = row.get<std::optional<qint64>>(u"server_version");
    record.syncStatus =
        named<SyncStatus>(QStringLiteral("sync_status"), required<QString>(row, QStringLiteral("sync_status")));
    // NULL leaves pendingOperation unset, which is a valid state; a text must name an operation.
    if (operation) {
        record.pendingOperation = named<SyncOperation>(QStringLiteral("pending_operation"), *operation);
    }
    record.lastErrorCode = row.get<std::optional<QString>>(u"last_error_code");
    record.lastAttemptAt = optionalTimeAt(row, QStringLiteral("last_attempt_at"));
    // Read as a 64-bit integer, then narrowed to the int the record holds.
    record.attemptCount = int(required<qint64>(row, QStringLiteral("attempt_count")));
    record.localRevision = required<qint64>(row, QStringLiteral("local_revision"));
    record.remoteSnapshotJson = row.get<std::optional<QString>>(u"remote_snapshot_json");
    record.createdAt = timeAt(QStringLiteral("created_at"), required<QString>(row, QStringLiteral("created_at")));
    record.updatedAt = timeAt(QStringLiteral("updated_at"), required<QString>(row, QStringLiteral("updated_at")));
    return record;
}

// Keeps the order of the rows, which pending relies on. One row that cannot be read fails the
// whole list instead of being left out.
std::vector<SyncRecord> recordsFrom(const std::vector<SqlRow>& rows)
{
    std::vector<SyncRecord> records;
    records.reserve(rows.size());
    for (const SqlRow& row : rows) {
        records.push_back(recordFrom(row));
    }
    return records;
}

// Keeps "no operation" as an empty optional, so the column gets NULL and recordFrom reads it back
// as unset.
std::optional<QString> operationText(const std::optional<SyncOperation>& operation)
{
    return operation ? std::optional(toStorage(*operation)) : std::nullopt;
}

std::optional<QString> timeText(const std::optional<Instant>& time)
{
    return time ? std::optional(iso_date_time::formatInstant(*time)) : std::nullopt;
}

} // namespace

// The clock serves saveCursor alone; insert and update write the times already in the record, so
// callers set updatedAt themselves.
SyncMetadataStore::SyncMetadataStore(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}

std::optional<SyncRecord> SyncMetadataStore::read(SqlConnection& sql, const QString& resourceType,
                                                  const QString& resourceId) const
{
    const std::vector<SqlRow> rows = sql.selectRows(selectOne, resourceType, resourceId);
    return rows.empty() ? std::nullopt : std::optional(recordFrom(rows.front()));
}

void SyncMetadataStore::insert(SqlConnection& sql, const SyncRecord& record) const
{
    // The twelve values follow the column list of insertOne one by one; swapping two texts would
    // still run and store them in the wrong columns.
    sql.execute(insertOne, record.resourceType, record.resourceId, record.serverVersion, toStorage(record.syncStatus),
                operationText(record.pendingOperation), record.lastErrorCode, timeText(record.lastAttemptAt),
                record.attemptCount, record.localRevision, record.remoteSnapshotJson,
                iso_date_time::formatInstant(record.createdAt), iso_date_time::formatInstant(record.updatedAt));
}

void SyncMetadataStore::update(SqlConnection& sql, const SyncRecord& record) const
{
    // The nine changed values come first and the key last, in the order of the placeholders in
    // updateOne. When the key matches no row, SQLite changes nothing and reports no error.
    sql.execute(updateOne, record.serverVersion, toStorage(record.syncStatus), operationText(record.pendingOperation),
                record.lastErrorCode, timeText(record.lastAttemptAt), record.attemptCount, record.localRevision,
                record.remoteSnapshotJson, iso_date_time::formatInstant(record.updatedAt), record.resourceType, record.resourceId);
}

Json SyncMetadataStore::unansweredWrites(SqlConnection& sql, const QString& resourceType,
                                         const QString& resourceId) const
{
    const std::vector<SqlRow> rows = sql.selectRows(selectUnanswered, resourceType, resourceId);
    // The test for an empty result must come first, since front() on an empty vector is undefined.
    const std::optional<QString> text =
        rows.empty() ? std::nullopt : rows.front().get<std::optional<QString>>(u"unanswered_writes_json");
    if (!text) {
        return Json::array();
    }
    try {
        Json writes = json::parse(*text);
        // Text that parses but is not an array, such as {}, also counts as no list, so callers can
        // rely on getting an array.
        return writes.is_array() ? writes : Json::array();
    } catch (const JsonFormatError&) {
        // Only a hint: without it a lost answer ends as a conflict, as it would without this list.
        return Json::array();
    }
}

void SyncMetadataStore::saveUnansweredWrites(SqlConnection& sql, const QString& resourceType,
                                             const QString& resourceId, const Json& writes) const
{
    // An empty list becomes NULL, which unansweredWrites reads back as an empty array, so saving
    // and reading agree.
    const std::optional<QString> text =
        writes.empty() ? std::nullopt : std::optional(QString::fromUtf8(json::serialize(writes)));
    sql.execute(updateUnanswered, text, resourceType, resourceId);
}

void SyncMetadataStore::forgetUnansweredWrites(SqlConnection& sql, const QString& resourceType,
                                               const QString& resourceId) const
{
    // Clears the column only; the record's row stays, with its status and pending operation.
    saveUnansweredWrites(sql, resourceType, resourceId, Json::array());
}

void SyncMetadataStore::remove(SqlConnection& sql, const QString& resourceType, const QString& resourceId) const
{
    // The unanswered writes live in the same row, so they go with it.
    sql.execute(deleteOne, resourceType, resourceId);
}

std::vector<SyncRecord> SyncMetadataStore::pending(SqlConnection& sql, PendingScope scope) const
{
    return recordsFrom(sql.selectRows(scope == PendingScope::includeFailed ? selectPendingOrFailed : selectPending));
}

std::vector<SyncRecord> SyncMetadataStore::forType(SqlConnection& sql, const QString& resourceType) const
{
    return recordsFrom(sql.selectRows(selectForType, resourceType));
}

QSet<QString> SyncMetadataStore::hiddenIds(SqlConnection& sql, const QString& resourceType) const
{
    QSet<QString> ids;
    // Selects by operation and not by status, so a delete whose push failed keeps its row hidden.
    // The name is bound through toStorage, the same way insert and update wrote it.
    for (const SqlRow& row : sql.selectRows(selectHidden, resourceType, toStorage(SyncOperation::remove))) {
        ids.insert(required<QString>(row, QStringLiteral("resource_id")));
    }
    return ids;
}

std::optional<QString> SyncMetadataStore::cursor(SqlConnection& sql, const QString& scope) const
{
    const std::vector<SqlRow> rows = sql.selectRows(selectCursor, scope);
    // A missing row and a NULL cursor look the same to the caller.
    return rows.empty() ? std::nullopt : rows.front().get<std::optional<QString>>(u"cursor");
}

void SyncMetadataStore::saveCursor(SqlConnection& sql, const std::optional<QString>& cursor,
                                   const QString& scope) const
{
    // An empty cursor is stored as NULL and the scope's row stays. The time is taken at the call,
    // not from any record.
    sql.execute(upsertCursor, scope, cursor, iso_date_time::formatInstant(clock_->now()));
}
