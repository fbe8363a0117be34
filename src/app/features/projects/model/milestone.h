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

namespace MilestoneStatuses {
Q_NAMESPACE
QML_NAMED_ELEMENT(MilestoneStatus)

enum class MilestoneStatus { notStarted, inProgress, completed };
Q_ENUM_NS(MilestoneStatus)

} // namespace MilestoneStatuses

using MilestoneStatuses::MilestoneStatus;

template <>
struct StorageNames<MilestoneStatus> {
    static constexpr std::array names{
        std::pair{MilestoneStatus::notStarted, "notStarted"},
        std::pair{MilestoneStatus::inProgress, "inProgress"},
        std::pair{MilestoneStatus::completed, "completed"},
    };
    static constexpr MilestoneStatus fallback = MilestoneStatus::notStarted;
};

// A stage of one project, shown in `sortOrder` (0 or more). A value, like Project. It belongs to
// its project for good: no edit moves it. Its status is informational; progress ignores it.
struct Milestone {
    Q_GADGET
    QML_VALUE_TYPE(milestone)
    QML_UNCREATABLE("Milestones come from the milestone repository.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString userId MEMBER userId CONSTANT)
    Q_PROPERTY(QString projectId MEMBER projectId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description READ descriptionText CONSTANT)
    Q_PROPERTY(MilestoneStatuses::MilestoneStatus status MEMBER status CONSTANT)
    Q_PROPERTY(QDate targetDate READ targetDay CONSTANT)
    Q_PROPERTY(int sortOrder MEMBER sortOrder CONSTANT)
    Q_PROPERTY(QDateTime createdAt READ createdTime CONSTANT)
    Q_PROPERTY(QDateTime updatedAt READ updatedTime CONSTANT)

public:
    QString id;
    QString userId;
    QString projectId;
    QString title;
    std::optional<QString> description;
    MilestoneStatus status = MilestoneStatus::notStarted;
    std::optional<QDate> targetDate;
    int sortOrder = 0;
    Instant createdAt;
    Instant updatedAt;

    // For QML, where none reads as an empty text or an invalid date.
    QString descriptionText() const { return description.value_or(QString()); }
    QDate targetDay() const { return targetDate.value_or(QDate()); }
    QDateTime createdTime() const { return instant::toUtcDateTime(createdAt); }
    QDateTime updatedTime() const { return instant::toUtcDateTime(updatedAt); }

    friend bool operator==(const Milestone&, const Milestone&) = default;
};
