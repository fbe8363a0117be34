#pragma once

#include "features/tasks/model/task_item.h"

#include <QList>

#include <vector>

// The order of the tasks page: earlier scheduled day first, then high before medium before low
// priority, then the earlier created. Tasks equal in all three keep their relative order.
bool displaysBefore(const TaskItem& a, const TaskItem& b);
// The tasks of `tasks` in that order, as pointers into it: sorting places rather than the large
// task values themselves, which would be moved at every step of the sort.
std::vector<const TaskItem*> displayOrderOf(const QList<TaskItem>& tasks);
QList<TaskItem> inDisplayOrder(const QList<TaskItem>& tasks);
