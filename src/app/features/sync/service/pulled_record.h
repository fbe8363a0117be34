#pragma once

#include "core/utils/instant.h"
#include "core/utils/json.h"
#include "features/sync/model/sync_record.h"

#include <QString>

#include <functional>
#include <optional>

class SqlConnection;
class SyncMetadataStore;

// The local row that a pulled change of one resource would write or delete.
struct PulledLocalRow {
    // Inserts the row, or rewrites it when it exists, from the pulled resource.
    std::function<void()> write{};
    // Deletes the row, if any, with whatever the schema does not let outlive it.
    std::function<void()> remove{};
};

// What applying a pulled change changed locally: nothing, only its sync record (its status), or
// its row too.
enum class PulledEffect { nothing, record, row };

// How a pulled change of one resource meets its sync record, inside the page's database job:
// - no record, or a synced one: the change is applied to the row; a deletion removes row and
//   record, anything else leaves the record synced at the pulled "version" (none without one). A
//   copy older than the synced record's version (the feed read again from an earlier cursor, after
//   the push took the record further) is passed over;
// - a local change still waiting (pending, conflict or failed): the row keeps it. A pulled version
//   newer than the one the change is based on turns the record into a conflict holding the pulled
//   resource and its version, so the user's content is never marked synced while it differs from
//   the cloud's. Only a pulled deletion of a record whose own change is a delete removes both: the
//   two sides agree;
// - but a pending or conflicted record whose change the cloud already holds waits no more (see
//   own_writes.h): a resource that holds what the push would send of the row now, at the record's
//   version or later, leaves it synced at the pulled version, or still pending when its change is
//   a delete, which then goes against that version; a resource that holds one of its unanswered
//   writes at a newer version is that write accepted, and the newer local change still waits.
// A copy at the version its record is synced at already is one the row holds (this device's own
// write read back from the feed, or a page read again): written again, it changes nothing.
class PulledRecords {
public:
    // What the push would send of the row now, for its record; none without a row.
    using LocalForm = std::function<std::optional<Json>(const SyncRecord& record)>;

    PulledRecords(SqlConnection& sql, const SyncMetadataStore& store, Instant now);

    PulledEffect apply(const QString& resourceType, const QString& resourceId, const Json& resource, bool deleted,
                       const PulledLocalRow& row, const LocalForm& localForm) const;
    // Drops the record of a row that went with its parent.
    void forget(const QString& resourceType, const QString& resourceId) const;

private:
    // The record when the pulled resource shows its change already in the cloud; none otherwise.
    std::optional<SyncRecord> settled(const SyncRecord& record, qint64 version, const Json& resource,
                                      const LocalForm& localForm) const;

    SqlConnection& sql_;
    const SyncMetadataStore& store_;
    Instant now_;
};
