#pragma once

#include "core/utils/errors.h"

#include <QString>

#include <utility>

class SqlConnection;

// Lookups that a repository operation makes before it writes, inside its job: the record of this
// id and owner, or a StateError ending in "does not exist for this user.". A record whose cloud
// delete waits for the push still counts as existing.
namespace owned_planning_records {

inline const QString projectMissing = QStringLiteral("Project does not exist for this user.");
inline const QString milestoneMissing = QStringLiteral("Milestone does not exist for this user.");

// The record that `records`, a data source, reads for this id and owner.
template <typename DataSource>
auto require(SqlConnection& sql, const DataSource& records, const QString& id, const QString& userId,
             const QString& missingMessage)
{
    auto record = records.readByIdForUser(sql, id, userId);
    if (!record) {
        throw StateError(missingMessage);
    }
    return *std::move(record);
}

// What a link to a project or a milestone needs, read from the rows themselves, so a feature that
// links to them needs none of the projects feature's code.
void requireProject(SqlConnection& sql, const QString& id, const QString& userId);
// The project the milestone belongs to.
QString requireMilestoneProject(SqlConnection& sql, const QString& id, const QString& userId);

} // namespace owned_planning_records
