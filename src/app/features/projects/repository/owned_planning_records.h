#pragma once

#include "features/projects/model/milestone.h"
#include "features/projects/model/project.h"

#include <QString>

class SqlConnection;

// Lookups that a repository operation makes before it writes, inside its job: the record of this
// id and owner, or a StateError ending in "does not exist for this user.". A record whose cloud
// delete waits for the push still counts as existing.
namespace owned_planning_records {

inline const QString projectMissing = QStringLiteral("Project does not exist for this user.");
inline const QString milestoneMissing = QStringLiteral("Milestone does not exist for this user.");

Project requireProject(SqlConnection& sql, const QString& id, const QString& userId);
Milestone requireMilestone(SqlConnection& sql, const QString& id, const QString& userId);

} // namespace owned_planning_records
