/*
 * Times a task against the given day and words its row from the result. An overdue task's subtitle
 * drops the priority label for the warning; the date stands in both forms.
 */
#include "features/project_detail/presentation/project_task_row.h"

#include "core/utils/ostrel_date_formatter.h"
#include "features/tasks/model/task_timing.h"

ProjectTaskRow ProjectTaskRow::of(const TaskItem& task, QDate today)
{
    const bool overdue = timingOf(task, today) == TaskTiming::overdue;
    const QString date = formatOstrelShortDate(task.scheduledDate);
    const QString subtitle = overdue ? QStringLiteral("已逾期 · ") + date
                                     : labelOf(task.priority) + QStringLiteral("优先级 · ") + date;
    return ProjectTaskRow{task.id, task.title, task.isCompleted, subtitle, overdue};
}
