#pragma once

#include "features/tasks/model/task_item.h"

#include <QList>

// The order of the tasks page: earlier scheduled day first, then high before medium before low
// priority, then the earlier created. Tasks equal in all three keep their relative order.
bool displaysBefore(const TaskItem& a, const TaskItem& b);
QList<TaskItem> inDisplayOrder(QList<TaskItem> tasks);
