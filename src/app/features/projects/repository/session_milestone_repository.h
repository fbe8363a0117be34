#pragma once

#include "features/planning/repository/planning_collaborators.h"
#include "features/projects/repository/milestone_repository.h"
#include "features/projects/service/drift_milestone_data_source.h"

// MilestoneRepository over the local database: each operation checks the user, then runs one
// database job that validates, writes the row, recalculates the project's progress and records the
// change for the sync engine, all in one transaction. After a recorded change it starts a sync pass
// without waiting. A cloud milestone's delete leaves the row as a hidden tombstone (still counted
// in the progress) for the sync engine; a local milestone is deleted at once.
class SessionMilestoneRepository final : public MilestoneRepository, private PlanningRepositoryBase {
public:
    explicit SessionMilestoneRepository(PlanningCollaborators collaborators) : PlanningRepositoryBase(collaborators) {}

    QCoro::Task<QList<Milestone>> getForProject(QString projectId) override;
    // One read for all of them.
    QCoro::Task<QList<Milestone>> getForProjects(QList<QString> projectIds) override;
    QCoro::Task<Milestone> create(QString projectId, MilestoneFields fields) override;
    QCoro::Task<Milestone> update(QString id, MilestoneFields fields) override;
    QCoro::Task<> remove(QString id) override;

private:
    DriftMilestoneDataSource milestones_;
};
