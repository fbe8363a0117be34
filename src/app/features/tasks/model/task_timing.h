#pragma once

#include "core/utils/ostrel_local_date.h"
#include "features/tasks/model/task_item.h"

#include <QDate>
#include <QList>

// Where a task stands on a given day: a completed task is completed whatever its date; an open
// one is overdue, due today or upcoming by its scheduled calendar day.
enum class TaskTiming { overdue, today, upcoming, completed };

TaskTiming timingOf(const TaskItem& task, QDate today);

// Whether a task has one timing on a given day.
struct HasTiming {
    TaskTiming timing;
    QDate today;

    bool operator()(const TaskItem& task) const { return timingOf(task, today) == timing; }
};

// The tasks of `tasks` with that timing, in their order.
QList<TaskItem> tasksWithTiming(const QList<TaskItem>& tasks, TaskTiming timing, QDate today);

// Whether a task was completed on one local calendar day, whatever its scheduled day. The day's
// span is worked out once, so a scan over many tasks converts none of their instants.
class CompletedOn {
public:
    explicit CompletedOn(QDate day);

    bool operator()(const TaskItem& task) const;

private:
    OstrelLocalDate::LocalDay day_;
};
