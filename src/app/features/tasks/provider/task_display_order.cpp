/*
 * Sorts pointers to tasks and copies the tasks themselves only at the end. The pointers lead into
 * the list they were taken from, so that list has to stay alive and unchanged until copiesOf has
 * run.
 */
#include "features/tasks/provider/task_display_order.h"

#include <algorithm>

bool displaysBefore(const TaskItem& a, const TaskItem& b)
{
    // Each key counts only when those before it are equal: a low priority task on 5 March comes
    // before a high priority one on 6 March.
    if (a.scheduledDate != b.scheduledDate) {
        return a.scheduledDate < b.scheduledDate;
    }
    if (a.priority != b.priority) {
        // Declared low, medium, high: the higher value comes first.
        return a.priority > b.priority;
    }
    // Equal tasks give false in both directions, as std::stable_sort requires.
    return a.createdAt < b.createdAt;
}

void sortForDisplay(std::vector<const TaskItem*>& order)
{
    std::stable_sort(order.begin(), order.end(),
                     [](const TaskItem* a, const TaskItem* b) { return displaysBefore(*a, *b); });
}

std::vector<const TaskItem*> displayOrderOf(const QList<TaskItem>& tasks)
{
    return displayOrderOf(tasks, [](const TaskItem&) { return true; });
}

QList<TaskItem> inDisplayOrder(const QList<TaskItem>& tasks)
{
    return copiesOf(displayOrderOf(tasks));
}

QList<TaskItem> copiesOf(const std::vector<const TaskItem*>& order)
{
    QList<TaskItem> copies;
    copies.reserve(qsizetype(order.size()));
    for (const TaskItem* task : order) {
        copies.append(*task);
    }
    return copies;
}
