#pragma once

#include "core/utils/instant.h"
#include "core/utils/storage_names.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>
#include <utility>

namespace TaskPriorities {
Q_NAMESPACE
QML_NAMED_ELEMENT(TaskPriority)

enum class TaskPriority { low, medium, high };
Q_ENUM_NS(TaskPriority)

} // namespace TaskPriorities

using TaskPriorities::TaskPriority;

template <>
struct StorageNames<TaskPriority> {
    static constexpr std::array names{
        std::pair{TaskPriority::low, "low"},
        std::pair{TaskPriority::medium, "medium"},
        std::pair{TaskPriority::high, "high"},
    };
    static constexpr TaskPriority fallback = TaskPriority::medium;
};

// The Chinese label of a priority: "低", "中", "高".
QString labelOf(TaskPriority priority);

// A task planned for one calendar day, optionally linked to a project, a milestone of that
// project and a content item. A value, like Project. `completedAt` is set exactly while the task
// is completed.
struct TaskItem {
    Q_GADGET
    QML_VALUE_TYPE(taskItem)
    QML_UNCREATABLE("Tasks come from the task repository.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString userId MEMBER userId CONSTANT)
    Q_PROPERTY(QString projectId READ projectIdText CONSTANT)
    Q_PROPERTY(QString contentId READ contentIdText CONSTANT)
    Q_PROPERTY(QString milestoneId READ milestoneIdText CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString notes READ notesText CONSTANT)
    Q_PROPERTY(QDate scheduledDate MEMBER scheduledDate CONSTANT)
    Q_PROPERTY(TaskPriorities::TaskPriority priority MEMBER priority CONSTANT)
    Q_PROPERTY(QString priorityLabel READ priorityLabel CONSTANT)
    Q_PROPERTY(bool isCompleted MEMBER isCompleted CONSTANT)
    Q_PROPERTY(QDateTime completedAt READ completedTime CONSTANT)
    Q_PROPERTY(QDateTime createdAt READ createdTime CONSTANT)
    Q_PROPERTY(QDateTime updatedAt READ updatedTime CONSTANT)

public:
    QString id;
    QString userId;
    std::optional<QString> projectId;
    std::optional<QString> contentId;
    std::optional<QString> milestoneId;
    QString title;
    std::optional<QString> notes;
    QDate scheduledDate;
    TaskPriority priority = TaskPriority::medium;
    bool isCompleted = false;
    std::optional<Instant> completedAt;
    Instant createdAt;
    Instant updatedAt;

    // For QML, where none reads as an empty text or an invalid time.
    QString projectIdText() const { return projectId.value_or(QString()); }
    QString contentIdText() const { return contentId.value_or(QString()); }
    QString milestoneIdText() const { return milestoneId.value_or(QString()); }
    QString notesText() const { return notes.value_or(QString()); }
    QString priorityLabel() const { return labelOf(priority); }
    QDateTime completedTime() const { return completedAt ? instant::toUtcDateTime(*completedAt) : QDateTime(); }
    QDateTime createdTime() const { return instant::toUtcDateTime(createdAt); }
    QDateTime updatedTime() const { return instant::toUtcDateTime(updatedAt); }

    friend bool operator==(const TaskItem&, const TaskItem&) = default;
};
