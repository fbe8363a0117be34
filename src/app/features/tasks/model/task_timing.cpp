#include "features/tasks/model/task_timing.h"

TaskTiming timingOf(const TaskItem& task, QDate today)
{
    if (task.isCompleted) {
        return TaskTiming::completed;
    }
    if (task.scheduledDate < today) {
        return TaskTiming::overdue;
    }
    return task.scheduledDate == today ? TaskTiming::today : TaskTiming::upcoming;
}

QList<TaskItem> tasksWithTiming(const QList<TaskItem>& tasks, TaskTiming timing, QDate today)
{
    QList<TaskItem> selected;
    for (const TaskItem& task : tasks) {
        if (timingOf(task, today) == timing) {
            selected << task;
        }
    }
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
