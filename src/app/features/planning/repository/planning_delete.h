#pragma once

#include "core/id/uuid_v7.h"
#include "core/utils/errors.h"
#include "features/planning/service/project_progress_service.h"
#include "features/sync/service/sync_outbox.h"

#include <QString>

#include <optional>

// A milestone or task that its delete operation has just read for its owner.
struct DeletedPlanningRecord {
    QString resourceType;
    QString id;
    QString userId;
    std::optional<QString> projectId;
    // The failure when the row is gone by the time it is deleted.
    QString goneMessage;
};

// Inside the delete's job. A cloud record is only recorded for the push: its row stays as a hidden
// tombstone, still counted in its project's progress, until the sync engine has deleted it remotely
// and recalculates the project itself. A local record is deleted at once and its project
// recalculated; nothing is recorded.
template <typename DataSource>
LocalChangeReceipt deleteOrTombstone(SqlConnection& sql, const DataSource& records,
                                     const ProjectProgressService& progress, const SyncOutbox& outbox,
                                     const DeletedPlanningRecord& record)
{
    if (isUuidV7(record.id)) {
        return outbox.markLocalChange(sql, SyncOperation::remove, record.id, record.resourceType);
    }
    if (!records.deleteForUser(sql, record.id, record.userId)) {
        throw StateError(record.goneMessage);
    }
    if (record.projectId) {
        progress.recalculateProject(sql, *record.projectId, record.userId);
    }
    return {};
}
