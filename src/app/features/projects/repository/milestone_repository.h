#pragma once

#include "features/projects/model/milestone.h"
#include "features/projects/model/milestone_fields.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The signed-in user's milestones, under the same rules as ProjectRepository: bound to the
// current user, milestones whose cloud delete waits for the push left out of reads. Every change
// recalculates the progress of the milestone's project in the same transaction.
class MilestoneRepository {
public:
    virtual ~MilestoneRepository() = default;

    // By sort order, then creation time.
    [[nodiscard]] virtual QCoro::Task<QList<Milestone>> getForProject(QString projectId) = 0;
    // The milestones of each project in turn, as getForProject gives them.
    [[nodiscard]] virtual QCoro::Task<QList<Milestone>> getForProjects(QList<QString> projectIds);
    [[nodiscard]] virtual QCoro::Task<Milestone> create(QString projectId, MilestoneFields fields) = 0;
    // A milestone never moves to another project.
    [[nodiscard]] virtual QCoro::Task<Milestone> update(QString id, MilestoneFields fields) = 0;
    [[nodiscard]] virtual QCoro::Task<> remove(QString id) = 0;
};
