#pragma once

#include "features/projects/model/milestone.h"
#include "features/projects/model/project.h"

#include <QString>
#include <QStringList>

#include <optional>

// The Chinese labels of the planning statuses as every page shows them: "计划中", "进行中",
// "已完成", "已归档" for projects; "未开始", "进行中", "已完成" for milestones.
QString labelOf(ProjectStatus status);
QString labelOf(MilestoneStatus status);

// Every label in the declaration order of its enumeration, which is the order of the pickers.
QStringList projectStatusLabels();
QStringList milestoneStatusLabels();

// The status at `index` of a picker that lists the statuses in declaration order; none outside it.
template <typename Status>
std::optional<Status> statusAt(int index)
{
    const auto& names = StorageNames<Status>::names;
    if (index < 0 || index >= int(names.size())) {
        return std::nullopt;
    }
    return names[std::size_t(index)].first;
}
