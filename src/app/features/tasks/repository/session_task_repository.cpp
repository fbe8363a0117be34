/*
 * Reads and changes the signed-in user's tasks through jobs on the local database. An operation
 * settles the user id before its job starts, and the job's lambda captures copies of the ids, the
 * input and the collaborators instead of reaching back into the repository. The reads filter out
 * the ids that the outbox gives as hidden. Create and update fill a task through withInput, write
 * its row, and then recalculate projects and mark the change on the same connection. The receipt
 * of that mark travels with the result to writeAndSync.
 */
#include "features/tasks/repository/session_task_repository.h"

#include "core/database/app_database.h"
#include "core/id/uuid_v7.h"
#include "core/platform/clock.h"
#include "core/utils/errors.h"
#include "features/auth/provider/user_session.h"
#include "features/planning/repository/owned_planning_records.h"
#include "features/planning/repository/planning_delete.h"
#include "features/planning/repository/planning_input.h"
#include "features/planning/service/project_progress_service.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/sync/service/synced_write.h"
#include "features/tasks/model/task_data_kind.h"
#include "features/tasks/repository/task_associations.h"

#include <utility>

using namespace planning_input;

namespace {

// A task change recalculates the progress of the projects it touches.
const DataKinds changedByTasks{taskDataKind, projectDataKind};

const QString taskMissing = QStringLiteral("Task does not exist for this user.");
const QString taskGone = QStringLiteral("Task no longer exists.");
const QString idPrefix = QStringLiteral("local-task");

TaskItem requireOwnedTask(SqlConnection& sql, const QString& id, const QString& userId)
{
    return owned_planning_records::require(sql, DriftTaskDataSource(), id, userId, taskMissing);
}

// A new open task of the user, created now; its fields come from withInput.
TaskItem newTask(const QString& id, const QString& userId, Instant now)
{
    TaskItem task;
    task.id = id;
    task.userId = userId;
    task.createdAt = now;
    return task;
}

// Checks the input's links, then gives `base` the input's fields, normalised, the checked project
// and `updatedAt`; id, owner, completion and creation time stay those of `base`. The links come
// first so that a bad link is reported even when the title is empty too.
TaskItem withInput(SqlConnection& sql, TaskItem base, const TaskCreateInput& input, Instant updatedAt)
{
    // The returned project replaces the one asked for: an input that names only a milestone of
    // project p is stored with projectId p.
    base.projectId = validateTaskAssociations(sql, {input.projectId, input.milestoneId, input.contentId}, base.userId);
    // `base` is a copy, so a throw here or above leaves the caller's task as it was, and callers
    // write a row only after this function returns.
    base.title = requiredText(input.title, QStringLiteral("title"), QStringLiteral("Task title cannot be empty"));
    base.notes = optionalText(input.notes);
    base.scheduledDate = input.scheduledDate;
    base.priority = input.priority;
    // Both links are taken as given, so an input without one clears the link that a stored task
    // had.
    base.milestoneId = input.milestoneId;
    base.contentId = input.contentId;
    base.updatedAt = updatedAt;
    return base;
}

// Recalculates each project that is set, once, in the order given; a failure rolls back the job.
void recalculateProjects(SqlConnection& sql, const ProjectProgressService& progress,
                         const QList<std::optional<QString>>& projectIds, const QString& userId)
{
    QStringList done;
    for (const std::optional<QString>& projectId : projectIds) {
        // Moving a task from p1 to p2 passes {p1, p2} and recalculates both; staying in p1 passes
        // {p1, p1} and the second is skipped; an empty entry is passed over.
        if (projectId && !done.contains(*projectId)) {
            progress.recalculateProject(sql, *projectId, userId);
            done.append(*projectId);
        }
    }
}

// The rest of a change once the task's row is written: the progress of the project it left, if
// any, and of its project, each once; then the outbox entry.
std::pair<TaskItem, LocalChangeReceipt> recalculateAndRecord(SqlConnection& sql,
                                                             const ProjectProgressService& progress,
                                                             const SyncOutbox& outbox, TaskItem task,
                                                             SyncOperation operation,
                                                             const std::optional<QString>& previousProjectId = {})
{
    recalculateProjects(sql, progress, {previousProjectId, task.projectId}, task.userId);
    // This needs a statement of its own before the return, which moves `task` away: the id must be
    // read while the task still holds it.
    const LocalChangeReceipt receipt = outbox.markLocalChange(sql, operation, task.id, SyncResourceType::task);
    return {std::move(task), receipt};
}

// Writes a task read earlier in the same job; a row gone meanwhile fails.
void rewrite(SqlConnection& sql, const DriftTaskDataSource& tasks, const TaskItem& task)
{
    // The throw ends the job here, so neither a recalculation nor an outbox entry follows a write
    // that matched no row.
    if (!tasks.updateForUser(sql, task)) {
        throw StateError(taskGone);
    }
}

// The stored task with the wanted completion: an open task completed now, a completed one
// reopened, or unchanged when the flag already holds (its first completion time kept).
TaskItem withCompletion(TaskItem task, bool isCompleted, Instant now)
{
    // Both tests compare with the stored flag, so they must run before it is overwritten below. A
    // task completed at 9:00 and completed again at 10:00 keeps 9:00 as its completion time, but
    // its `updatedAt` becomes 10:00.
    if (isCompleted && !task.isCompleted) {
        task.completedAt = now;
    } else if (!isCompleted && task.isCompleted) {
        task.completedAt = std::nullopt;
    }
    task.isCompleted = isCompleted;
    task.updatedAt = now;
    return task;
}

} // namespace

QCoro::Task<QList<TaskItem>> SessionTaskRepository::getAll()
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [tasks = tasks_, outbox = outbox_, userId](SqlConnection& sql) {
        // A tombstoned task still has its row, so the table read returns it and the outbox's ids
        // are needed to drop it.
        return withoutHidden(tasks.readForUser(sql, userId), outbox.hiddenTaskIds(sql));
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<QList<TaskItem>> SessionTaskRepository::getForDate(QDate date)
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [tasks = tasks_, outbox = outbox_, userId, date](SqlConnection& sql) {
        return withoutHidden(tasks.readForUserOnDate(sql, userId, date), outbox.hiddenTaskIds(sql));
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<QList<TaskItem>> SessionTaskRepository::getForContent(QString contentId)
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [tasks = tasks_, contents = contents_, outbox = outbox_, userId, contentId](SqlConnection& sql) {
        // Without this check an unknown content item would look the same as one without tasks:
        // both would give an empty list.
        if (!contents.readByIdForUser(sql, contentId, userId)) {
            throw StateError(contentMissingMessage);
        }
        return withoutHidden(tasks.readForContent(sql, contentId, userId), outbox.hiddenTaskIds(sql));
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<QList<TaskItem>> SessionTaskRepository::getForProject(QString projectId)
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [tasks = tasks_, outbox = outbox_, userId, projectId](SqlConnection& sql) {
        // Runs before the read, so a project that fails the check ends the job with an error and
        // not with an empty list.
        owned_planning_records::requireProject(sql, projectId, userId);
        return withoutHidden(tasks.readForProject(sql, projectId, userId), outbox.hiddenTaskIds(sql));
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<TaskItem> SessionTaskRepository::create(TaskCreateInput input)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    // The id is built from the same instant that becomes the task's creation and update time.
    const QString id = createScopedId(userId, idPrefix, now);
    auto write = [tasks = tasks_, progress = progress_, outbox = outbox_, id, userId, input, now](SqlConnection& sql) {
        TaskItem task = withInput(sql, newTask(id, userId, now), input, now);
        tasks.insert(sql, task);
        return recalculateAndRecord(sql, progress, outbox, std::move(task), SyncOperation::create);
    };
    // The job returns the task paired with its receipt; the caller gets the task alone.
    co_return co_await writeAndSync(database_, sync_, changes_, changedByTasks, std::move(write));
}

QCoro::Task<QList<TaskItem>> SessionTaskRepository::createMany(QList<TaskCreateInput> inputs)
{
    // Returns before the user check and before any write, so an empty batch starts no job, records
    // nothing and announces nothing.
    if (inputs.isEmpty()) {
        co_return QList<TaskItem>();
    }
    const QString userId = session_.requireCurrentUser().id;
    // One instant for the batch: local ids share its microseconds and differ by their position.
    const Instant now = clock_.now();
    // Runs parallel to `inputs`: the id at a position belongs to the input at the same position,
    // and the job relies on that when it pairs them.
    QStringList ids;
    for (qsizetype index = 0; index < inputs.size(); ++index) {
        ids.append(createScopedId(userId, idPrefix, now, int(index)));
    }
    auto write = [tasks = tasks_, progress = progress_, outbox = outbox_, ids, userId, inputs,
                  now](SqlConnection& sql) {
        // The first loop checks and builds every task before the second inserts any, so a bad last
        // input fails the job before the first row is written.
        QList<TaskItem> created;
        QList<std::optional<QString>> projectIds;
        for (qsizetype index = 0; index < inputs.size(); ++index) {
            created.append(withInput(sql, newTask(ids[index], userId, now), inputs[index], now));
            // This is the project the link check settled on, not the input's: an input that names
            // only a content item still touches that item's project.
            projectIds.append(created.last().projectId);
        }
        // Gathers the receipts of all the tasks into one, since writeAndSync takes a single
        // receipt for the whole batch.
        LocalChangeReceipt receipt;
        for (const TaskItem& task : created) {
            tasks.insert(sql, task);
            receipt |= outbox.markLocalChange(sql, SyncOperation::create, task.id, SyncResourceType::task);
        }
        // Comes after the loop so that the recalculation sees all the new rows, and so that ten
        // tasks of one project cost one recalculation and not ten.
        recalculateProjects(sql, progress, projectIds, userId);
        return std::pair{std::move(created), receipt};
    };
    co_return co_await writeAndSync(database_, sync_, changes_, changedByTasks, std::move(write));
}

QCoro::Task<TaskItem> SessionTaskRepository::update(QString id, TaskCreateInput input)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    auto write = [tasks = tasks_, progress = progress_, outbox = outbox_, id, userId, input, now](SqlConnection& sql) {
        // Read inside the job, so the check of the owner and the write share one transaction. The
        // stored task stays untouched because withInput works on a copy; its old project is still
        // needed after the row has been rewritten.
        const TaskItem stored = requireOwnedTask(sql, id, userId);
        TaskItem task = withInput(sql, stored, input, now);
        rewrite(sql, tasks, task);
        // Moving a task between projects changes both.
        return recalculateAndRecord(sql, progress, outbox, std::move(task), SyncOperation::update, stored.projectId);
    };
    co_return co_await writeAndSync(database_, sync_, changes_, changedByTasks, std::move(write));
}

QCoro::Task<TaskItem> SessionTaskRepository::setCompleted(QString id, bool isCompleted)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    auto write = [tasks = tasks_, progress = progress_, outbox = outbox_, id, userId, isCompleted,
                  now](SqlConnection& sql) {
        TaskItem task = withCompletion(requireOwnedTask(sql, id, userId), isCompleted, now);
        rewrite(sql, tasks, task);
        // No previous project is passed because completion never moves a task; only its own
        // project, if any, is recalculated. This also runs when the flag already held, so a
        // repeated call still writes the row and records an update.
        return recalculateAndRecord(sql, progress, outbox, std::move(task), SyncOperation::update);
    };
    co_return co_await writeAndSync(database_, sync_, changes_, changedByTasks, std::move(write));
}

QCoro::Task<> SessionTaskRepository::remove(QString id)
{
    const QString userId = session_.requireCurrentUser().id;
    auto write = [tasks = tasks_, progress = progress_, outbox = outbox_, id,
                  userId](SqlConnection& sql) -> LocalChangeReceipt {
        // The task is read before the delete because its project id is needed for the
        // recalculation and the row may be gone afterwards.
        const TaskItem task = requireOwnedTask(sql, id, userId);
        return deleteOrTombstone(sql, tasks, progress, outbox,
                                 {SyncResourceType::task, id, userId, task.projectId, taskGone});
    };
    co_await writeAndSync(database_, sync_, changes_, changedByTasks, std::move(write));
}
