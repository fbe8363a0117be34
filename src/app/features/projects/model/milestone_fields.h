#pragma once

#include "features/projects/model/milestone.h"

#include <QDate>
#include <QString>

#include <optional>

// What the user chose for a milestone in the editor, before the milestone repository trims and
// checks it. A blank description means none; a negative sort order is refused. Every member is
// initialised, so designated initialisers may leave any of them out.
struct MilestoneFields {
    QString title{};
    std::optional<QString> description{};
    MilestoneStatus status = MilestoneStatus::notStarted;
    std::optional<QDate> targetDate{};
    int sortOrder = 0;
};
