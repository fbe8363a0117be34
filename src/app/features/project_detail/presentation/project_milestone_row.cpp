/*
 * Turns a milestone overview into ready display values; with progress 25 and 1 of 4 tasks done,
 * the bar stands at 0.25 and the text reads "25% · 1/4".
 */
#include "features/project_detail/presentation/project_milestone_row.h"

#include "core/utils/ostrel_date_formatter.h"
#include "features/projects/model/planning_labels.h"

ProjectMilestoneRow ProjectMilestoneRow::of(const MilestoneOverview& overview)
{
    const Milestone& milestone = overview.milestone;
    // Values are matched by position, and several neighbours are strings, so a swapped pair would
    // still compile; keep the order of the struct's fields.
    return ProjectMilestoneRow{
        milestone.id,
        milestone.title,
        milestone.descriptionText(),
        labelOf(milestone.status),
        toneOf(milestone.status),
        milestone.status != MilestoneStatus::completed,
        overview.progress / 100.0,
        QStringLiteral("%1% · %2/%3").arg(overview.progress).arg(overview.completedTasks).arg(overview.totalTasks),
        QStringLiteral("目标 ") + formatOstrelShortDate(milestone.targetDay()),
    };
}
