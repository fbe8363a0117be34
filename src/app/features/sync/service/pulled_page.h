#pragma once

#include "core/utils/instant.h"
#include "core/utils/json.h"
#include "features/sync/service/pulled_record.h"
#include "features/sync/service/sync_kinds.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

class SqlConnection;
class SyncMetadataStore;

// What one page of pulled changes offers the kinds that apply them, inside the page's database
// job: its connection and user, whether parent rows are stored, the sync records of the pulled rows
// (see PulledRecords), and the records whose derived values the page changed, recomputed once at
// its end. It collects what views show of all it changed. It never awaits and touches nothing but
// the job's connection.
class PulledPage {
public:
    PulledPage(SqlConnection& sql, const SyncMetadataStore& store, QString userId, Instant now, SyncKinds kinds);

    SqlConnection& sql() const { return sql_; }
    const QString& userId() const { return userId_; }

    // Whether the user's row of `id` of `kind` is stored.
    bool has(const SyncKindKey& kind, const QString& id) const;
    // Whether a link to a row of `kind` may stay: it is empty or its row is stored. An overdue
    // change clears it instead of waiting for the row.
    bool settleLink(std::optional<QString>& link, const SyncKindKey& kind, bool overdue) const;
    // The pulled change of the row meets its sync record (PulledRecords::apply).
    void apply(const SyncKindKey& kind, const QString& id, const Json& resource, bool deleted,
               const PulledLocalRow& row);
    // Drops the record of a row that went with its parent.
    void forget(const SyncKindKey& kind, const QString& id);
    // The page changed what the record derives from other rows; nothing without an id.
    void touch(const SyncKindKey& kind, const std::optional<QString>& id);
    // Recomputes every touched record once; a record that is gone is passed over.
    void recomputeTouched();
    // The kinds of data the page changed so far.
    const DataKinds& changed() const { return changed_; }

private:
    SqlConnection& sql_;
    QString userId_;
    SyncKinds kinds_;
    PulledRecords records_;
    QHash<SyncKindKey, QSet<QString>> touched_;
    DataKinds changed_;
};
