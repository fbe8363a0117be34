#include "features/tasks/model/task_timing.h"

#include "core/utils/ostrel_local_date.h"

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

bool completedOn(const TaskItem& task, QDate day)
{
    return task.isCompleted && task.completedAt
           && OstrelLocalDate::instantFallsOnDate(instant::toUtcDateTime(*task.completedAt), day);
}
