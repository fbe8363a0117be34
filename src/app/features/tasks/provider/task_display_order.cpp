#include "features/tasks/provider/task_display_order.h"

#include <algorithm>

bool displaysBefore(const TaskItem& a, const TaskItem& b)
{
    if (a.scheduledDate != b.scheduledDate) {
        return a.scheduledDate < b.scheduledDate;
    }
    if (a.priority != b.priority) {
        // Declared low, medium, high: the higher value comes first.
        return a.priority > b.priority;
    }
    return a.createdAt < b.createdAt;
}

QList<TaskItem> inDisplayOrder(QList<TaskItem> tasks)
{
    std::stable_sort(tasks.begin(), tasks.end(), displaysBefore);
    return tasks;
}
