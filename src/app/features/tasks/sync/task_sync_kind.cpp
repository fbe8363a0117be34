/*
 * Connects tasks to the sync engine in both directions. For a push, the stored row is read and
 * turned into both request bodies, with the parents it links to and the project it touches. For a
 * pull, the change is parsed, its links are settled, and only then is the row written or removed
 * through the page. taskSyncKind assembles these functions into one SyncKind and returns it as
 * const.
 */
#include "features/tasks/sync/task_sync_kind.h"

#include "core/database/tables/tasks.h"
#include "core/utils/json_fields.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/pulled_page.h"
#include "features/sync/service/sync_kind_builders.h"
#include "features/sync/service/sync_kind_keys.h"
#include "features/tasks/model/task_data_kind.h"
#include "features/tasks/service/drift_task_data_source.h"
#include "features/tasks/sync/task_remote_data_source.h"
#include "features/tasks/sync/task_remote_mapper.h"

namespace {

std::optional<SyncRecordRef> projectOf(const std::optional<QString>& projectId)
{
    return projectId ? std::optional(SyncRecordRef{SyncKindKeys::project, *projectId}) : std::nullopt;
}

std::optional<PushRow> taskRow(SqlConnection& sql, const QString& id, const QString& userId,
                               std::optional<qint64> version)
{
    // The row is read by id and user together, and the lambda turns the task found into a push
    // row. Both bodies are built from that one read, so they describe the same state of the task.
    return pushRowOf(DriftTaskDataSource().readByIdForUser(sql, id, userId), [&](const TaskItem& task) {
        return PushRow{.createBody = taskCreateBody(task),
                       .patchBody = patchBodyOf(task, version, taskPatchBody),
                       .parents = {{SyncKindKeys::project, task.projectId},
                                   {SyncKindKeys::content, task.contentId},
                                   {SyncKindKeys::milestone, task.milestoneId}},
                       .touches = projectOf(task.projectId)};
    });
}

PullOutcome applyPulledTask(PulledPage& page, const PulledChange& change)
{
    SqlConnection& sql = page.sql();
    const QString& userId = page.userId();
    // Stays empty for a deletion, so only the write callback below may dereference it.
    std::optional<TaskItem> task;
    if (!change.deleted) {
        task = taskFromJson(change.resource, userId);
        // The && stops at the first link that is not ready, leaving later ones unsettled; that is
        // enough, because the whole change is then put off before anything is written. Settling
        // works on the parsed task, so a link cleared here is also stored cleared.
        const bool linksReady = page.settleLink(task->projectId, SyncKindKeys::project, change.overdue)
                                && page.settleLink(task->contentId, SyncKindKeys::content, change.overdue)
                                && page.settleLink(task->milestoneId, SyncKindKeys::milestone, change.overdue);
        if (!linksReady) {
            return PullOutcome::notYet;
        }
    }
    const DriftTaskDataSource tasks;
    // Read before the page applies the change: afterwards the row would no longer tell which
    // project the task came from.
    const std::optional<TaskItem> local = tasks.readByIdForUser(sql, change.id, userId);
    page.apply(SyncKindKeys::task, change.id, change.resource, change.deleted,
               {.write =
                    [&] {
                        if (!local) {
                            tasks.insert(sql, *task);
                            return;
                        }
                        tasks.updateForUser(sql, *task);
                        // The project the task left loses it from its progress.
                        page.touch(SyncKindKeys::project, local->projectId);
                    },
                .remove = [&] { tasks.deleteForUser(sql, change.id, userId); }});
    // Covers deletions too, which is why the id comes from the resource and not from the parsed
    // task. When a task moves from project A to B, the write touches A and this line touches B.
    page.touch(SyncKindKeys::project, json::stringAt(change.resource, "projectId"));
    return PullOutcome::handled;
}

} // namespace

std::shared_ptr<const SyncKind> taskSyncKind(TaskRemoteDataSource& remote)
{
    using Remote = TaskRemoteDataSource;
    auto kind = syncKindOf<TasksTable>(SyncKindKeys::task, {.write = 4, .remove = 0}, {taskDataKind},
                                       &DriftTaskDataSource::deleteForUser, remote, &Remote::patchTask,
                                       &Remote::deleteTask);
    // Goes with the project that taskRow puts into touches: an accepted write of a task also
    // touches that project.
    kind->rules.writeTouches = true;
    kind->readRow = taskRow;
    kind->create = createWith(remote, &Remote::createTask);
    kind->applyPulled = applyPulledTask;
    return kind;
}
