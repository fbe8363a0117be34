#pragma once

#include "features/planning/repository/planning_collaborators.h"
#include "features/projects/repository/project_repository.h"
#include "features/projects/service/drift_project_data_source.h"

// ProjectRepository over the local database: each operation checks the user, validates, then runs
// one database job, which writes the row and records the change for the sync engine together.
// After a recorded change it starts a sync pass without waiting. A project's progress is never
// written here: only the progress service derives it. A cloud project's delete leaves the row as a
// hidden tombstone for the sync engine; a local project is deleted at once.
class SessionProjectRepository final : public ProjectRepository, private PlanningRepositoryBase {
public:
    explicit SessionProjectRepository(PlanningCollaborators collaborators) : PlanningRepositoryBase(collaborators) {}

    QCoro::Task<QList<Project>> getAll() override;
    QCoro::Task<std::optional<Project>> getById(QString id) override;
    QCoro::Task<ProjectProgressSnapshot> getProgress(QString projectId) override;
    QCoro::Task<Project> create(ProjectFields fields) override;
    QCoro::Task<Project> update(QString id, ProjectFields fields) override;
    QCoro::Task<> remove(QString id) override;

private:
    DriftProjectDataSource projects_;
};
