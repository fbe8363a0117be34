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

class ProjectPush final : public SyncPushKind {
public:
    explicit ProjectPush(OstrelEntityRemote& remote) : remote_(remote) {}

    std::optional<PushRow> readRow(SqlConnection& sql, const QString& id, const QString& userId,
                                   std::optional<qint64> serverVersion) const override
    {
        const std::optional<Project> project = projects_.readByIdForUser(sql, id, userId);
        if (!project) {
            return std::nullopt;
        }
        return PushRow{.createBody = projectCreateBody(*project),
                       .patchBody = patchBodyOf(*project, serverVersion, projectPatchBody),
                       .deleteWaits = !milestones_.readForProject(sql, id, userId).isEmpty()};
    }

    bool belongsToAnotherUser(SqlConnection& sql, const QString& id, const QString& userId) const override
    {
        return rowOfAnotherUser<ProjectsTable>(sql, id, userId);
    }

    void deleteRow(SqlConnection& sql, const QString& id, const QString& userId) const override
    {
        projects_.deleteForUser(sql, id, userId);
    }

    QCoro::Task<ApiHttpResult> create(const PushRow& row) const override { return remote_.createProject(row.createBody); }
    QCoro::Task<ApiHttpResult> patch(QString id, Json body) const override
    {
        return remote_.patchProject(std::move(id), std::move(body));
    }
    QCoro::Task<ApiHttpResult> remove(QString id, qint64 version) const override
    {
        return remote_.deleteProject(std::move(id), version);
    }

private:
    OstrelEntityRemote& remote_;
    DriftProjectDataSource projects_;
    DriftMilestoneDataSource milestones_;
};

class MilestonePush final : public SyncPushKind {
public:
    explicit MilestonePush(OstrelEntityRemote& remote) : remote_(remote) {}

    std::optional<PushRow> readRow(SqlConnection& sql, const QString& id, const QString& userId,
                                   std::optional<qint64> serverVersion) const override
    {
        const std::optional<Milestone> milestone = milestones_.readByIdForUser(sql, id, userId);
        if (!milestone) {
            return std::nullopt;
        }
        return PushRow{.createBody = milestoneCreateBody(*milestone),
                       .patchBody = patchBodyOf(*milestone, serverVersion, milestonePatchBody),
                       .createParentId = milestone->projectId,
                       .parents = {{SyncResourceType::project, milestone->projectId}},
                       .progressProjectId = milestone->projectId};
    }

    bool belongsToAnotherUser(SqlConnection& sql, const QString& id, const QString& userId) const override
    {
        return rowOfAnotherUser<MilestonesTable>(sql, id, userId);
    }

    void deleteRow(SqlConnection& sql, const QString& id, const QString& userId) const override
    {
        milestones_.deleteForUser(sql, id, userId);
    }

    QCoro::Task<ApiHttpResult> create(const PushRow& row) const override
    {
        return remote_.createMilestone(row.createParentId.value_or(QString()), row.createBody);
    }
    QCoro::Task<ApiHttpResult> patch(QString id, Json body) const override
    {
        return remote_.patchMilestone(std::move(id), std::move(body));
    }
    QCoro::Task<ApiHttpResult> remove(QString id, qint64 version) const override
    {
        return remote_.deleteMilestone(std::move(id), version);
    }

private:
    OstrelEntityRemote& remote_;
    DriftMilestoneDataSource milestones_;
};

class TaskPush final : public SyncPushKind {
public:
    explicit TaskPush(OstrelEntityRemote& remote) : remote_(remote) {}

    PushRules rules() const override { return {.writeMovesProgress = true}; }

    std::optional<PushRow> readRow(SqlConnection& sql, const QString& id, const QString& userId,
                                   std::optional<qint64> serverVersion) const override
    {
        const std::optional<TaskItem> task = tasks_.readByIdForUser(sql, id, userId);
        if (!task) {
            return std::nullopt;
        }
        return PushRow{.createBody = taskCreateBody(*task),
                       .patchBody = patchBodyOf(*task, serverVersion, taskPatchBody),
                       .parents = {{SyncResourceType::project, task->projectId},
                                   {SyncResourceType::content, task->contentId},
                                   {SyncResourceType::milestone, task->milestoneId}},
                       .progressProjectId = task->projectId};
    }

    bool belongsToAnotherUser(SqlConnection& sql, const QString& id, const QString& userId) const override
    {
        return rowOfAnotherUser<TasksTable>(sql, id, userId);
    }

    void deleteRow(SqlConnection& sql, const QString& id, const QString& userId) const override
    {
        tasks_.deleteForUser(sql, id, userId);
    }

    QCoro::Task<ApiHttpResult> create(const PushRow& row) const override { return remote_.createTask(row.createBody); }
    QCoro::Task<ApiHttpResult> patch(QString id, Json body) const override
    {
        return remote_.patchTask(std::move(id), std::move(body));
    }
    QCoro::Task<ApiHttpResult> remove(QString id, qint64 version) const override
    {
        return remote_.deleteTask(std::move(id), version);
    }

private:
    OstrelEntityRemote& remote_;
    DriftTaskDataSource tasks_;
};

} // namespace

void addPlanningPushKinds(SyncPushKinds& kinds, OstrelEntityRemote& remote)
{
    kinds.insert(SyncResourceType::project, std::make_shared<ProjectPush>(remote));
    kinds.insert(SyncResourceType::milestone, std::make_shared<MilestonePush>(remote));
    kinds.insert(SyncResourceType::task, std::make_shared<TaskPush>(remote));
}
