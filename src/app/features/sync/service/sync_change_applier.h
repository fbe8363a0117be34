#pragma once

#include "core/utils/instant.h"
#include "features/sync/service/pulled_page.h"
#include "features/sync/service/sync_kinds.h"

#include <QString>

class SqlConnection;
class SyncMetadataStore;
struct SyncChange;

// Writes pulled changes of the feed into the user's local tables, inside the database job of one
// page: it never awaits and touches nothing but that job's connection. Each change goes to the kind
// its feed entry names, which checks the parents its row needs and writes or deletes the row
// through the page (see PulledPage and each kind's `applyPulled`).
//
// A change that the application cannot use is skipped: a resource that is not an object or has no
// string "id", and a kind the set does not hold. A change whose parent is not stored yet is not yet
// applied, unless it is overdue (see PulledChange). Mapper failures (JsonShapeError) and database
// failures propagate: the page's job rolls back.
class SyncChangeApplier {
public:
    SyncChangeApplier(SqlConnection& sql, const SyncMetadataStore& store, QString userId, Instant now,
                      SyncKinds kinds);

    PullOutcome apply(const SyncChange& change, bool overdue);
    // Recomputes every record that an applied change touched (a project's progress); a record
    // that is gone is passed over.
    void recomputeTouched();
    // What views show of all that the applied changes and recomputations changed so far.
    const DataKinds& changed() const { return page_.changed(); }

private:
    SyncKinds kinds_;
    PulledPage page_;
};
