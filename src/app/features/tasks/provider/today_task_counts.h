#pragma once

#include "features/tasks/model/task_item.h"

#include <QDate>
#include <QList>

// The summary of today's work: open tasks scheduled today, and tasks completed today (by the local
// day of their completion time, whatever their scheduled day).
struct TodayTaskCounts {
    int pending = 0;
    int completed = 0;

    // The completed share of both; 0 when there is nothing.
    double progress() const;

    bool operator==(const TodayTaskCounts&) const = default;
};

TodayTaskCounts countToday(const QList<TaskItem>& tasks, QDate today);
