#pragma once

#include "features/projects/model/milestone.h"

#include <QDate>
#include <QString>

#include <optional>

// What the milestone editor closes with: title and description trimmed (the description may be
// empty), the status and the target day.
struct MilestoneDraft {
    QString title;
    QString description;
    MilestoneStatus status = MilestoneStatus::notStarted;
    std::optional<QDate> targetDate;
};
