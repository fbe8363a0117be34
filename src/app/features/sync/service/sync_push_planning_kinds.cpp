/*
 * Describes how projects, milestones and tasks are pushed and registers each description under its
 * resource type. Each builder hands pushKindOf the local delete and the remote patch and delete,
 * then sets readRow and create itself. readRow turns the user's row into request bodies, together
 * with the parents and conditions that can hold the push back. It runs inside the caller's
 * database job, so all it gathers comes from the same state of the database.
 */
#include "core/database/tables/milestones.h"
#include "core/database/tables/projects.h"
#include "core/database/tables/tasks.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/ostrel_entity_mapper.h"
#include "features/sync/ostrel_entity_remote.h"
#include "features/sync/service/sync_push_kinds.h"
#include "features/tasks/service/drift_task_data_source.h"

namespace {

using Remote = OstrelEntityRemote;

// A project's delete waits for its milestones to go first.
std::shared_ptr<const SyncPushKind> projectKind(Remote& remote)
{
    auto kind = pushKindOf<ProjectsTable>(&DriftProjectDataSource::deleteForUser, remote, &Remote::patchProject, &Remote::deleteProject);
    // `version` is the server version on the stored record. It goes into the patch body alone; the
    // create body is built from the row.
    kind->readRow = [](SqlConnection& sql, const QString& id, const QString& userId, std::optional<qint64> version) {
        return pushRowOf(DriftProjectDataSource().readByIdForUser(sql, id, userId), [&](const Project& project) {
            // startPush heeds deleteWaits only for a pending delete, so a project that still has
            // milestones can push its creates and updates.
            return PushRow{.createBody = projectCreateBody(project),
                           .patchBody = patchBodyOf(project, version, projectPatchBody),
                           .deleteWaits = !DriftMilestoneDataSource().readForProject(sql, id, userId).isEmpty()};
        });
    };
    kind->create = createWith(remote, &Remote::createProject);
    return kind;
}

std::shared_ptr<const SyncPushKind> milestoneKind(Remote& remote)
{
    auto kind =
        pushKindOf<MilestonesTable>(&DriftMilestoneDataSource::deleteForUser, remote, &Remote::patchMilestone, &Remote::deleteMilestone);
    kind->readRow = [](SqlConnection& sql, const QString& id, const QString& userId, std::optional<qint64> version) {
        return pushRowOf(DriftMilestoneDataSource().readByIdForUser(sql, id, userId), [&](const Milestone& milestone) {
            // The project id serves three times: the create goes under it, the push waits while
            // that project's own create is pending, and progress is counted for it.
            return PushRow{.createBody = milestoneCreateBody(milestone),
                           .patchBody = patchBodyOf(milestone, version, milestonePatchBody),
                           .createParentId = milestone.projectId,
                           .parents = {{SyncResourceType::project, milestone.projectId}},
                           .progressProjectId = milestone.projectId};
        });
    };
    // Pairs with the createParentId set in readRow, which the project and task kinds leave unset.
    kind->create = createUnderParent(remote, &Remote::createMilestone);
    return kind;
}

// A task's accepted write also moves its project's progress.
std::shared_ptr<const SyncPushKind> taskKind(Remote& remote)
{
    auto kind = pushKindOf<TasksTable>(&DriftTaskDataSource::deleteForUser, remote, &Remote::patchTask, &Remote::deleteTask);
    kind->rules.writeMovesProgress = true;
    kind->readRow = [](SqlConnection& sql, const QString& id, const QString& userId, std::optional<qint64> version) {
        return pushRowOf(DriftTaskDataSource().readByIdForUser(sql, id, userId), [&](const TaskItem& task) {
            // One parent with a pending create is enough to hold the task back. A parent without
            // an id does not count: a task with only a project waits for that project alone.
            return PushRow{.createBody = taskCreateBody(task),
                           .patchBody = patchBodyOf(task, version, taskPatchBody),
                           .parents = {{SyncResourceType::project, task.projectId},
                                       {SyncResourceType::content, task.contentId},
                                       {SyncResourceType::milestone, task.milestoneId}},
                           .progressProjectId = task.projectId};
        });
    };
    kind->create = createWith(remote, &Remote::createTask);
    return kind;
}

} // namespace

void addPlanningPushKinds(SyncPushKinds& kinds, OstrelEntityRemote& remote)
{
    kinds.insert(SyncResourceType::project, projectKind(remote));
    kinds.insert(SyncResourceType::milestone, milestoneKind(remote));
    kinds.insert(SyncResourceType::task, taskKind(remote));
}
