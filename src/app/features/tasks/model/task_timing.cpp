/*
 * Sorts tasks by where they stand on a day that the caller passes in, so no clock is read here.
 */
#include "features/tasks/model/task_timing.h"

#include <algorithm>
#include <iterator>

TaskTiming timingOf(const TaskItem& task, QDate today)
{
    if (task.isCompleted) {
        return TaskTiming::completed;
    }
    if (task.scheduledDate < today) {
        return TaskTiming::overdue;
    }
    // Only open tasks get here: with today the 5th, the 4th was overdue above, the 5th is today,
    // the 6th upcoming.
    return task.scheduledDate == today ? TaskTiming::today : TaskTiming::upcoming;
}

QList<TaskItem> tasksWithTiming(const QList<TaskItem>& tasks, TaskTiming timing, QDate today)
{
    QList<TaskItem> selected;
    std::copy_if(tasks.cbegin(), tasks.cend(), std::back_inserter(selected), HasTiming{timing, today});
    return selected;
}

CompletedOn::CompletedOn(QDate day)
    : day_(day)
{
}

bool CompletedOn::operator()(const TaskItem& task) const
{
    return task.isCompleted && task.completedAt && day_.contains(instant::toUtcDateTime(*task.completedAt));
}
