/*
 * Tallies one project's tasks in a single pass: three matching tasks, one of them completed, give
 * 3 and 1.
 */
#include "features/tasks/model/project_card_stats.h"

ProjectCardStats projectTaskStats(const QList<TaskItem>& tasks, const QString& projectId)
{
    ProjectCardStats stats;
    for (const TaskItem& task : tasks) {
        if (task.projectId != projectId) {
            continue;
        }
        ++stats.totalTasks;
        if (task.isCompleted) {
            ++stats.completedTasks;
        }
    }
    return stats;
}
