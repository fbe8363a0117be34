#include "features/tasks/provider/tasks_by_timing.h"

#include "features/tasks/model/task_timing.h"
#include "features/tasks/provider/task_display_order.h"

TasksByTiming sortByTiming(const QList<TaskItem>& tasks, QDate day)
{
    TasksByTiming sorted{day, {}, {}, {}, countToday(tasks, day)};
    // The sort is stable, so picking out of the sorted list keeps each list in display order.
    for (const TaskItem* task : displayOrderOf(tasks)) {
        switch (timingOf(*task, day)) {
        case TaskTiming::today:
            sorted.today << *task;
            break;
        case TaskTiming::upcoming:
            sorted.upcoming << *task;
            break;
        case TaskTiming::completed:
            sorted.completed << *task;
            break;
        case TaskTiming::overdue:
            break;
        }
    }
    return sorted;
}
