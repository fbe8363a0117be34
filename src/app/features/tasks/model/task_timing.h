#pragma once

#include "features/tasks/model/task_item.h"

#include <QDate>
#include <QList>

// Where a task stands on a given day: a completed task is completed whatever its date; an open
// one is overdue, due today or upcoming by its scheduled calendar day.
enum class TaskTiming { overdue, today, upcoming, completed };

TaskTiming timingOf(const TaskItem& task, QDate today);

// The tasks of `tasks` with that timing, in their order.
QList<TaskItem> tasksWithTiming(const QList<TaskItem>& tasks, TaskTiming timing, QDate today);

// The task was completed on that local calendar day, whatever its scheduled day.
bool completedOn(const TaskItem& task, QDate day);
