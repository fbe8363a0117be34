#pragma once

#include "features/projects/model/milestone.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// A milestone of the project detail page with its share of the project's progress: its progress
// (0 to 100), its tasks and how many of them are completed; all three 0 when the progress snapshot
// does not know the milestone.
struct MilestoneOverview {
    Q_GADGET
    QML_VALUE_TYPE(milestoneOverview)
    QML_UNCREATABLE("Overviews come from the project detail view model.")

    Q_PROPERTY(Milestone milestone MEMBER milestone CONSTANT)
    Q_PROPERTY(int progress MEMBER progress CONSTANT)
    Q_PROPERTY(int totalTasks MEMBER totalTasks CONSTANT)
    Q_PROPERTY(int completedTasks MEMBER completedTasks CONSTANT)

public:
    Milestone milestone;
    int progress = 0;
    int totalTasks = 0;
    int completedTasks = 0;

    friend bool operator==(const MilestoneOverview&, const MilestoneOverview&) = default;
};
