#pragma once

#include "core/utils/json.h"
#include "features/sync/model/sync_record.h"

#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class Clock;
class SqlConnection;

// The one class that runs SQL on the raw tables "sync_records" (the sync outbox: one record per
// synced local record) and "sync_cursors" (one change-feed cursor per scope). Every operation is
// one statement on the SqlConnection of the caller's database job, so it joins the caller's
// transaction; it runs on the database worker and touches nothing else. Times are stored as the
// texts of core/utils/iso_date_time.h, none as NULL.
//
// Reading is strict: a status or operation name that names no value, a NULL in a required column
// or a time text that does not parse fails the read with ArgumentError naming the column. SQLite's
// own failures (an insert of a key that exists, among them) pass through unchanged; the store
// retries nothing and keeps no state besides its clock.
class SyncMetadataStore {
public:
    enum class PendingScope { pendingOnly, includeFailed };

    explicit SyncMetadataStore(std::shared_ptr<Clock> clock);

    std::optional<SyncRecord> read(SqlConnection& sql, const QString& resourceType, const QString& resourceId) const;
    // Writes all twelve columns.
    void insert(SqlConnection& sql, const SyncRecord& record) const;
    // Rewrites every column but the key and created_at; a record no longer stored is no failure.
    void update(SqlConnection& sql, const SyncRecord& record) const;
    void remove(SqlConnection& sql, const QString& resourceType, const QString& resourceId) const;
    // The writes sent for a record whose answers never came (see own_writes.h), as a JSON array;
    // empty without any, without a record, or when the stored list does not parse. They are kept
    // beside the record, not in it: remembering or forgetting them changes neither the record nor
    // its update time.
    Json unansweredWrites(SqlConnection& sql, const QString& resourceType, const QString& resourceId) const;
    // Replaces the list (an empty one is stored as NULL); no failure without a record.
    void saveUnansweredWrites(SqlConnection& sql, const QString& resourceType, const QString& resourceId,
                              const Json& writes) const;
    // An answer told where the cloud stands: none of the writes is unanswered any more.
    void forgetUnansweredWrites(SqlConnection& sql, const QString& resourceType, const QString& resourceId) const;
    // The records waiting for the push ("pending", and "failed" too with `includeFailed`), by
    // stored creation text, then id.
    std::vector<SyncRecord> pending(SqlConnection& sql, PendingScope scope = PendingScope::pendingOnly) const;
    // All records of one kind, in no particular order.
    std::vector<SyncRecord> forType(SqlConnection& sql, const QString& resourceType) const;
    // The ids of one kind whose pending operation is a delete, whatever their status.
    QSet<QString> hiddenIds(SqlConnection& sql, const QString& resourceType) const;
    // None when the scope has no row or its cursor is NULL.
    std::optional<QString> cursor(SqlConnection& sql, const QString& scope) const;
    // Inserts or replaces the scope's cursor, stamped now.
    void saveCursor(SqlConnection& sql, const std::optional<QString>& cursor, const QString& scope) const;

private:
    std::shared_ptr<Clock> clock_;
};
