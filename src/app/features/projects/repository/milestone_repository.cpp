/*
 * Reads the projects one after another, so results follow the order of the ids, and a repeated id
 * repeats its milestones.
 */
#include "features/projects/repository/milestone_repository.h"

QCoro::Task<QList<Milestone>> MilestoneRepository::getForProjects(QList<QString> projectIds)
{
    QList<Milestone> found;
    for (const QString& projectId : projectIds) {
        found << co_await getForProject(projectId);
    }
    co_return found;
}
