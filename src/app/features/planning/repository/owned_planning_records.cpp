/*
 * Confirms that a project or milestone row exists by matching id and owner together, so another
 * user's record fails exactly like a missing one.
 */
#include "features/planning/repository/owned_planning_records.h"

#include "core/database/tables/milestones.h"
#include "core/database/tables/projects.h"
#include "core/database/user_rows.h"

namespace owned_planning_records {

void requireProject(SqlConnection& sql, const QString& id, const QString& userId)
{
    if (!sql.selectFirst<ProjectsTable>(user_rows::byIdAndUser, id, userId)) {
        throw StateError(projectMissing);
    }
}

QString requireMilestoneProject(SqlConnection& sql, const QString& id, const QString& userId)
{
    std::optional<MilestoneRecord> milestone = sql.selectFirst<MilestonesTable>(user_rows::byIdAndUser, id, userId);
    if (!milestone) {
        throw StateError(milestoneMissing);
    }
    // The record is a local copy, so its project id can be moved out.
    return std::move(milestone->projectId);
}

} // namespace owned_planning_records
