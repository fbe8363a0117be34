#pragma once

#include "core/utils/instant.h"
#include "core/utils/storage_names.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>
#include <utility>

namespace ProjectStatuses {
Q_NAMESPACE
QML_NAMED_ELEMENT(ProjectStatus)

enum class ProjectStatus { planned, active, completed, archived };
Q_ENUM_NS(ProjectStatus)

} // namespace ProjectStatuses

using ProjectStatuses::ProjectStatus;

template <>
struct StorageNames<ProjectStatus> {
    static constexpr std::array names{
        std::pair{ProjectStatus::planned, "planned"},
        std::pair{ProjectStatus::active, "active"},
        std::pair{ProjectStatus::completed, "completed"},
        std::pair{ProjectStatus::archived, "archived"},
    };
    static constexpr ProjectStatus fallback = ProjectStatus::active;
};

// One of a user's projects. A value: a changed project is a new value built from the old one's
// fields; code that matches projects compares ids. `progress` (0 to 100) is derived from the
// project's milestones and tasks by the progress service and never entered. Dates are calendar
// days; `updatedAt` moves with every edit of the user's fields, never with a progress change.
struct Project {
    Q_GADGET
    QML_VALUE_TYPE(project)
    QML_UNCREATABLE("Projects come from the project repository.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString userId MEMBER userId CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString description READ descriptionText CONSTANT)
    Q_PROPERTY(ProjectStatuses::ProjectStatus status MEMBER status CONSTANT)
    Q_PROPERTY(int progress MEMBER progress CONSTANT)
    Q_PROPERTY(QDate startDate READ startDay CONSTANT)
    Q_PROPERTY(QDate targetDate READ targetDay CONSTANT)
    Q_PROPERTY(QStringList tags MEMBER tags CONSTANT)
    Q_PROPERTY(QDateTime createdAt READ createdTime CONSTANT)
    Q_PROPERTY(QDateTime updatedAt READ updatedTime CONSTANT)

public:
    QString id;
    QString userId;
    QString name;
    std::optional<QString> description;
    ProjectStatus status = ProjectStatus::active;
    int progress = 0;
    std::optional<QDate> startDate;
    std::optional<QDate> targetDate;
    QStringList tags;
    Instant createdAt;
    Instant updatedAt;

    // For QML, where none reads as an empty text, an invalid date or time.
    QString descriptionText() const { return description.value_or(QString()); }
    QDate startDay() const { return startDate.value_or(QDate()); }
    QDate targetDay() const { return targetDate.value_or(QDate()); }
    QDateTime createdTime() const { return instant::toUtcDateTime(createdAt); }
    QDateTime updatedTime() const { return instant::toUtcDateTime(updatedAt); }

    friend bool operator==(const Project&, const Project&) = default;
};
