#pragma once

#include "features/planning/service/project_progress_service.h"
#include "features/sync/service/sync_outbox.h"
#include "features/tasks/service/drift_task_data_source.h"

#include <QString>

#include <optional>

// What moving a content item between projects means for the tasks linked to it. Inside the
// caller's job.
namespace content_linked_tasks {

// A linked task that sits in a project other than `newProjectId` blocks the move (StateError
// "Move or detach linked tasks before changing the Content project."); linked tasks without a
// project never do.
void checkMove(SqlConnection& sql, const DriftTaskDataSource& tasks, const QString& contentId,
               const std::optional<QString>& newProjectId, const QString& userId);

// Gives every linked task without a project the item's project, stamped `now`, each recorded as an
// update; the project's progress is recalculated once when any moved. StateError "Task no longer
// exists." when a task is gone meanwhile.
LocalChangeReceipt adoptUnassigned(SqlConnection& sql, const DriftTaskDataSource& tasks,
                                   const ProjectProgressService& progress, const SyncOutbox& outbox,
                                   const QString& contentId, const QString& projectId, const QString& userId,
                                   Instant now);

} // namespace content_linked_tasks
