/*
 * Gives each status its label through a switch, and builds the picker lists by walking
 * StorageNames, the table that statusAt() indexes. That shared order ties a picker's row to its
 * status: row 2 of the project list is "已完成", and statusAt<ProjectStatus>(2) is completed.
 */
#include "features/projects/model/planning_labels.h"

QString labelOf(ProjectStatus status)
{
    switch (status) {
    case ProjectStatus::planned:
        return QStringLiteral("计划中");
    case ProjectStatus::active:
        return QStringLiteral("进行中");
    case ProjectStatus::completed:
        return QStringLiteral("已完成");
    case ProjectStatus::archived:
        return QStringLiteral("已归档");
    }
    // Reached only by a value outside the enumeration. With no default case, a compiler's switch
    // warning can point out a status that has no label.
    return {};
}

QString labelOf(MilestoneStatus status)
{
    switch (status) {
    case MilestoneStatus::notStarted:
        return QStringLiteral("未开始");
    case MilestoneStatus::inProgress:
        return QStringLiteral("进行中");
    case MilestoneStatus::completed:
        return QStringLiteral("已完成");
    }
    return {};
}

QStringList projectStatusLabels()
{
    QStringList labels;
    for (const auto& [status, name] : StorageNames<ProjectStatus>::names) {
        labels << labelOf(status);
    }
    return labels;
}

QStringList milestoneStatusLabels()
{
    QStringList labels;
    for (const auto& [status, name] : StorageNames<MilestoneStatus>::names) {
        labels << labelOf(status);
    }
    return labels;
}
