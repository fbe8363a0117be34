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

std::vector<const TaskItem*> displayOrderOf(const QList<TaskItem>& tasks)
{
    std::vector<const TaskItem*> order;
    order.reserve(tasks.size());
    for (const TaskItem& task : tasks) {
        order.push_back(&task);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const TaskItem* a, const TaskItem* b) { return displaysBefore(*a, *b); });
    return order;
}

QList<TaskItem> inDisplayOrder(const QList<TaskItem>& tasks)
{
    QList<TaskItem> sorted;
    sorted.reserve(tasks.size());
    for (const TaskItem* task : displayOrderOf(tasks)) {
        sorted.append(*task);
    }
    return sorted;
}
