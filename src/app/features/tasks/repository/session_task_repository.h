#pragma once

#include "features/content/service/drift_content_data_source.h"
#include "features/planning/repository/planning_collaborators.h"
#include "features/tasks/repository/task_repository.h"
#include "features/tasks/service/drift_task_data_source.h"

// TaskRepository over the local database: each operation checks the user, then runs one database
// job that checks the links, normalises the input, writes the rows, recalculates every project the
// change touches and records the change for the sync engine, all in one transaction. After a
// recorded change it starts a sync pass without waiting. A cloud task's delete leaves the row as a
// hidden tombstone (still counted in its project's progress) for the sync engine; a local task is
// deleted at once. Completion changes only through `setCompleted`.
class SessionTaskRepository final : public TaskRepository, private PlanningRepositoryBase {
public:
    explicit SessionTaskRepository(PlanningCollaborators collaborators) : PlanningRepositoryBase(collaborators) {}

    QCoro::Task<QList<TaskItem>> getAll() override;
    QCoro::Task<QList<TaskItem>> getForDate(QDate date) override;
    QCoro::Task<QList<TaskItem>> getForContent(QString contentId) override;
    QCoro::Task<QList<TaskItem>> getForProject(QString projectId) override;
    QCoro::Task<TaskItem> create(TaskCreateInput input) override;
    QCoro::Task<QList<TaskItem>> createMany(QList<TaskCreateInput> inputs) override;
    QCoro::Task<TaskItem> update(QString id, TaskCreateInput input) override;
    QCoro::Task<TaskItem> setCompleted(QString id, bool isCompleted) override;
    QCoro::Task<> remove(QString id) override;

private:
    DriftTaskDataSource tasks_;
    DriftContentDataSource contents_;
};
