#pragma once

#include "features/tasks/model/task_item.h"

#include <QDate>
#include <QString>

#include <optional>

// One task of a bulk creation, as the caller chose it; the task repository checks the links and
// normalises the texts. Blank notes mean no notes.
struct TaskCreateInput {
    QString title;
    QDate scheduledDate;
    TaskPriority priority = TaskPriority::medium;
    std::optional<QString> projectId;
    std::optional<QString> contentId;
    std::optional<QString> milestoneId;
    QString notes;
};
