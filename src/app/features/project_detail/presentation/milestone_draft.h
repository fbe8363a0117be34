#pragma once

#include "features/projects/model/milestone.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the milestone editor closes with: title and description trimmed (the description may be
// empty), the status and the target day. QML only carries it from the editor to the page.
struct MilestoneDraft {
    Q_GADGET
    QML_VALUE_TYPE(milestoneDraft)
    QML_UNCREATABLE("Drafts come from the milestone editor.")

public:
    QString title;
    QString description;
    MilestoneStatus status = MilestoneStatus::notStarted;
    std::optional<QDate> targetDate;
};
