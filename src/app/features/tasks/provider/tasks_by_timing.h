#pragma once

#include "features/tasks/model/task_item.h"
#include "features/tasks/provider/today_task_counts.h"

#include <QDate>
#include <QList>

// The user's tasks sorted out against one day: the open tasks of that day, the open tasks of later
// days and the completed tasks of any day, each in display order, and the day's counts. Kept
// between loads, so a switch of filter picks a list instead of sorting all tasks again.
struct TasksByTiming {
    QDate day;
    QList<TaskItem> today;
    QList<TaskItem> upcoming;
    QList<TaskItem> completed;
    TodayTaskCounts counts;
};

TasksByTiming sortByTiming(const QList<TaskItem>& tasks, QDate day);
