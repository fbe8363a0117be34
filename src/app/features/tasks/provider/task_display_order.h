#pragma once

#include "features/tasks/model/task_item.h"

#include <QList>

#include <vector>

// The order of the tasks page: earlier scheduled day first, then high before medium before low
// priority, then the earlier created. Tasks equal in all three keep their relative order.
bool displaysBefore(const TaskItem& a, const TaskItem& b);
// Puts pointers to tasks in that order: sorting places rather than the large task values
// themselves, which would be moved at every step of the sort.
void sortForDisplay(std::vector<const TaskItem*>& order);
// The tasks of `tasks` in that order, as pointers into it.
std::vector<const TaskItem*> displayOrderOf(const QList<TaskItem>& tasks);
QList<TaskItem> inDisplayOrder(const QList<TaskItem>& tasks);
// Copies of the tasks pointed to, in the pointers' order.
QList<TaskItem> copiesOf(const std::vector<const TaskItem*>& order);

// The tasks of `tasks` that `selects` takes, in display order, as pointers into it.
template <typename Predicate>
std::vector<const TaskItem*> displayOrderOf(const QList<TaskItem>& tasks, Predicate selects)
{
    std::vector<const TaskItem*> order;
    for (const TaskItem& task : tasks) {
        if (selects(task)) {
            order.push_back(&task);
        }
    }
    sortForDisplay(order);
    return order;
}

// The same tasks, each copied once.
template <typename Predicate>
QList<TaskItem> inDisplayOrder(const QList<TaskItem>& tasks, Predicate selects)
{
    return copiesOf(displayOrderOf(tasks, selects));
}
