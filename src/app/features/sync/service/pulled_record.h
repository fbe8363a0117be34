#pragma once

#include "core/utils/instant.h"
#include "core/utils/json.h"

#include <QString>

#include <functional>

class SqlConnection;
class SyncMetadataStore;

// The local row that a pulled change of one resource would write or delete.
struct PulledLocalRow {
    // Inserts the row, or rewrites it when it exists, from the pulled resource.
    std::function<void()> write{};
    // Deletes the row, if any, with whatever the schema does not let outlive it.
    std::function<void()> remove{};
};

// How a pulled change of one resource meets its sync record, inside the page's database job:
// - no record, or a synced one: the change is applied to the row; a deletion removes row and
//   record, anything else leaves the record synced at the pulled "version" (none without one);
// - a local change still waiting (pending, conflict or failed): the row keeps it. A pulled version
//   newer than the one the change is based on turns the record into a conflict holding the pulled
//   resource and its version, so the user's content is never marked synced while it differs from
//   the cloud's. Only a pulled deletion of a record whose own change is a delete removes both: the
//   two sides agree.
class PulledRecords {
public:
    PulledRecords(SqlConnection& sql, const SyncMetadataStore& store, Instant now);

    void apply(const QString& resourceType, const QString& resourceId, const Json& resource, bool deleted,
               const PulledLocalRow& row) const;
    // Drops the record of a row that went with its parent.
    void forget(const QString& resourceType, const QString& resourceId) const;

private:
    SqlConnection& sql_;
    const SyncMetadataStore& store_;
    Instant now_;
};
