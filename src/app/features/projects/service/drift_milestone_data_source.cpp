/*
 * Translates between rows of the milestones table and Milestone values, and runs the statements on
 * the caller's connection. Reads pass each record through toMilestone. Writes start from the same
 * set of editable columns; an insert adds the project id, while an update uses the id and owner
 * only to find the row.
 */
#include "features/projects/service/drift_milestone_data_source.h"

#include "core/database/tables/milestones.h"
#include "core/database/user_rows.h"

namespace {

// The table stores the status as text and the sort order as a 64-bit integer; both are converted
// here and turned back in editableColumns.
Milestone toMilestone(const MilestoneRecord& row)
{
    return Milestone{
        .id = row.id,
        .userId = row.userId,
        .projectId = row.projectId,
        .title = row.title,
        .description = row.description,
        .status = fromStorage<MilestoneStatus>(row.status),
        .targetDate = row.targetDate,
        .sortOrder = int(row.sortOrder),
        .createdAt = row.createdAt,
        .updatedAt = row.updatedAt,
    };
}

// Leaves out the id, owner, project and creation time, so an update built from it cannot change
// them.
MilestonesCompanion editableColumns(const Milestone& milestone)
{
    MilestonesCompanion row;
    row.title = milestone.title;
    row.description = milestone.description;
    row.status = toStorage(milestone.status);
    row.targetDate = milestone.targetDate;
    row.sortOrder = qint64(milestone.sortOrder);
    row.updatedAt = milestone.updatedAt;
    return row;
}

} // namespace

// Creation time settles equal sort orders: with orders 1, 0, 0 the two zeros come first, the older
// one ahead.
QList<Milestone> DriftMilestoneDataSource::readForProject(SqlConnection& sql, const QString& projectId,
                                                          const QString& userId) const
{
    return user_rows::toModels(
        sql.select<MilestonesTable>("WHERE project_id = ? AND user_id = ? ORDER BY sort_order ASC, created_at ASC",
                                    projectId, userId),
        toMilestone);
}

std::optional<Milestone> DriftMilestoneDataSource::readByIdForUser(SqlConnection& sql, const QString& id,
                                                                   const QString& userId) const
{
    return user_rows::readById<MilestonesTable>(sql, id, userId, toMilestone);
}

void DriftMilestoneDataSource::insert(SqlConnection& sql, const Milestone& milestone) const
{
    MilestonesCompanion row = editableColumns(milestone);
    // The one column that an insert sets beyond the editable ones here; the milestone itself is
    // passed along for its id, owner and creation time.
    row.projectId = milestone.projectId;
    user_rows::insert(sql, std::move(row), milestone);
}

bool DriftMilestoneDataSource::updateForUser(SqlConnection& sql, const Milestone& milestone) const
{
    return user_rows::update(sql, editableColumns(milestone), milestone.id, milestone.userId);
}

bool DriftMilestoneDataSource::deleteForUser(SqlConnection& sql, const QString& id, const QString& userId) const
{
    return user_rows::remove<MilestonesTable>(sql, id, userId);
}
