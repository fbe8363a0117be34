/*
 * Turns an empty lookup into an exception, so callers receive a record and need no check of their
 * own. Both lookups use the connection they are given and match on id and user together.
 */
#include "features/projects/repository/owned_planning_records.h"

#include "core/utils/errors.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/projects/service/drift_project_data_source.h"

namespace owned_planning_records {

Project requireProject(SqlConnection& sql, const QString& id, const QString& userId)
{
    std::optional<Project> project = DriftProjectDataSource().readByIdForUser(sql, id, userId);
    if (!project) {
        throw StateError(projectMissing);
    }
    // Moves the record out of the local optional instead of copying it.
    return *std::move(project);
}

Milestone requireMilestone(SqlConnection& sql, const QString& id, const QString& userId)
{
    std::optional<Milestone> milestone = DriftMilestoneDataSource().readByIdForUser(sql, id, userId);
    if (!milestone) {
        throw StateError(milestoneMissing);
    }
    return *std::move(milestone);
}

} // namespace owned_planning_records
