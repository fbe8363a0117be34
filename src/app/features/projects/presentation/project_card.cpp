/*
 * Counts tasks per project in a hash, then builds each card from its project and its counts. Three
 * tasks with two completed give "打开项目 · 2/3 Tasks".
 */
#include "features/projects/presentation/project_card.h"

#include "core/utils/ostrel_date_formatter.h"
#include "features/projects/model/planning_labels.h"

#include <algorithm>

ProjectCard ProjectCard::of(const Project& project, ProjectCardStats stats)
{
    // The values are positional and must follow the member order of ProjectCard. QList::first(n)
    // requires n to be within the list, hence the std::min for projects with fewer tags than the
    // limit.
    return ProjectCard{
        project.id,
        project,
        labelOf(project.status),
        cardToneOf(project.status),
        QString::number(project.progress) + u'%',
        formatOstrelShortDate(project.startDay()) + QStringLiteral(" → ") + formatOstrelShortDate(project.targetDay()),
        QStringLiteral("创建于 ") + formatOstrelTimestamp(project.createdTime()),
        project.tags.first(std::min(project.tags.size(), tagLimit)),
        QStringLiteral("打开项目 · %1/%2 Tasks").arg(stats.completedTasks).arg(stats.totalTasks),
    };
}

QList<ProjectCard> ProjectCard::allOf(const QList<Project>& projects, const QList<TaskItem>& tasks)
{
    // One pass over the tasks: with thousands of them, counting per project would repeat it.
    QHash<QString, ProjectCardStats> statsByProject;
    for (const TaskItem& task : tasks) {
        if (!task.projectId) {
            continue;
        }
        // operator[] adds an entry at a project's first task; later tasks raise the same one.
        ProjectCardStats& stats = statsByProject[*task.projectId];
        ++stats.totalTasks;
        stats.completedTasks += task.isCompleted ? 1 : 0;
    }
    QList<ProjectCard> cards;
    cards.reserve(projects.size());
    for (const Project& project : projects) {
        // value() yields default stats for a project that has no tasks, without adding an entry.
        cards << of(project, statsByProject.value(project.id));
    }
    return cards;
}
