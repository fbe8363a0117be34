/*
 * Counts each task at most once, as pending or else as completed today, and turns both counts into
 * a share: 1 pending and 3 completed give 3 / 4 = 0.75.
 */
#include "features/tasks/provider/today_task_counts.h"

#include "features/tasks/model/task_timing.h"

double TodayTaskCounts::progress() const
{
    const int total = pending + completed;
    return total == 0 ? 0.0 : double(completed) / double(total);
}

TodayTaskCounts countToday(const QList<TaskItem>& tasks, QDate today)
{
    TodayTaskCounts counts;
    const CompletedOn completedToday(today);
    for (const TaskItem& task : tasks) {
        if (timingOf(task, today) == TaskTiming::today) {
            ++counts.pending;
        } else if (completedToday(task)) {
            ++counts.completed;
        }
    }
    return counts;
}
