#pragma once

#include "features/sync/service/sync_kind.h"

#include <QHash>

#include <memory>

// The set of synced kinds that the wiring hands to the sync engine, by key. A value: copies share
// the kinds, which never change, so a database job may take one along. A kind the set does not hold
// is unknown to the engine: its records stay untouched and its changes are skipped.
class SyncKinds {
public:
    void add(std::shared_ptr<const SyncKind> kind);

    // None for an unknown kind.
    std::shared_ptr<const SyncKind> find(const SyncKindKey& key) const;
    // The kind's write or delete rank; an unknown kind comes right after the highest known rank of
    // the same operation.
    int rank(const SyncKindKey& key, bool removal) const;
    // Whether the user's row of the record is stored; false for a kind that cannot tell.
    bool isStored(SqlConnection& sql, const SyncRecordRef& record, const QString& userId) const;
    // Recomputes what the user's record derives and tells whether that changed; false for a kind
    // that derives nothing. Throws what the kind throws.
    bool recompute(SqlConnection& sql, const SyncRecordRef& record, const QString& userId) const;
    // What views show of the kind's rows, and of its records' sync statuses; nothing for an
    // unknown kind or statuses no view shows.
    DataKinds rowsShownAs(const SyncKindKey& key) const;
    DataKinds statusesShownAs(const SyncKindKey& key) const;

private:
    QHash<SyncKindKey, std::shared_ptr<const SyncKind>> kinds_;
    SyncKindRanks unknownRanks_;
};
