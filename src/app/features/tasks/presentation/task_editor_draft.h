#pragma once

#include "features/tasks/model/task_create_input.h"
#include "features/tasks/model/task_item.h"

#include <QDate>
#include <QString>

#include <optional>

// What the task editor hands back when the user confirms: the texts trimmed (the title never
// empty, the notes possibly empty) and each link as an id, or none when not chosen.
struct TaskEditorDraft {
    QString title;
    QString notes;
    QDate scheduledDate;
    TaskPriority priority = TaskPriority::medium;
    std::optional<QString> projectId;
    std::optional<QString> milestoneId;
    std::optional<QString> contentId;

    TaskCreateInput toCreateInput() const
    {
        return {title, scheduledDate, priority, projectId, contentId, milestoneId, notes};
    }

    bool operator==(const TaskEditorDraft&) const = default;
};
