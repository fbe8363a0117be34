#pragma once

#include "core/utils/json.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/sync_kind.h"

#include <QString>

#include <optional>

class SqlConnection;
class SyncMetadataStore;

// What the push of one record starts from, read in one job before its first request: the record
// as stored now and the user's row, with the write about to go remembered among the record's
// unanswered writes (beside the record, which stays unchanged). If its answer never comes, not
// even because the process is killed, a later refusal or pulled change that holds it is recognised
// as this write.
struct SyncPushStart {
    // The record the start was read for.
    QString resourceType;
    QString resourceId;
    std::optional<SyncRecord> current;
    std::optional<PushRow> row;
    // The record's unanswered writes, the one about to go among them.
    Json unansweredWrites = Json::array();
    // Leaves the record untouched: it waits for a parent or its children, it is no longer pending,
    // or its row belongs to another user of this device.
    bool leave = false;

    bool isFor(const SyncRecord& record) const
    {
        return record.resourceType == resourceType && record.resourceId == resourceId;
    }
};

// Reads the start of `record`'s push for the user, inside the caller's job.
SyncPushStart startPush(SqlConnection& sql, const SyncMetadataStore& store, const SyncKind& kind,
                        const SyncRecord& record, const QString& userId);
