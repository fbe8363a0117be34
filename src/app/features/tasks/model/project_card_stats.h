#pragma once

#include "features/tasks/model/task_item.h"

#include <QList>
#include <QString>

// The task counts on a project's card.
struct ProjectCardStats {
    int totalTasks = 0;
    int completedTasks = 0;

    bool operator==(const ProjectCardStats&) const = default;
};

// Counts the tasks of `tasks` that belong to `projectId` (a task without a project never does)
// and how many of them are completed. Counts the list it is given, never the database.
ProjectCardStats projectTaskStats(const QList<TaskItem>& tasks, const QString& projectId);
