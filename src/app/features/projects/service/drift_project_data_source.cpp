/*
 * Translates between rows of the projects table and Project values on the caller's connection.
 * Reads go through toProject, which repairs out-of-range progress in the returned value only.
 * Insert and update share the editable columns, and insert alone adds the progress.
 */
#include "features/projects/service/drift_project_data_source.h"

#include "core/database/tables/projects.h"
#include "core/database/user_rows.h"
#include "core/utils/json_string_list.h"

#include <algorithm>

namespace {

Project toProject(const ProjectRecord& row)
{
    // The progress is clamped as a 64-bit number before it is narrowed to int, so a huge stored
    // value cannot wrap around: 250 reads as 100 and -5 as 0.
    return Project{
        .id = row.id,
        .userId = row.userId,
        .name = row.name,
        .description = row.description,
        .status = fromStorage<ProjectStatus>(row.status),
        .progress = int(std::clamp<qint64>(row.progress, 0, 100)),
        .startDate = row.startDate,
        .targetDate = row.targetDate,
        .tags = json::decodeStringList(row.tagsJson),
        .createdAt = row.createdAt,
        .updatedAt = row.updatedAt,
    };
}

// The columns a user's edit changes; progress stays with the progress service.
ProjectsCompanion editableColumns(const Project& project)
{
    ProjectsCompanion row;
    row.name = project.name;
    row.description = project.description;
    row.status = toStorage(project.status);
    row.startDate = project.startDate;
    row.targetDate = project.targetDate;
    // The whole tag list is kept as JSON text in a single column, so an edit replaces all tags at
    // once.
    row.tagsJson = json::encodeStringList(project.tags);
    row.updatedAt = project.updatedAt;
    return row;
}

} // namespace

// There is no second sort key, so the order of projects with the same update time is not fixed.
QList<Project> DriftProjectDataSource::readForUser(SqlConnection& sql, const QString& userId) const
{
    return user_rows::toModels(sql.select<ProjectsTable>("WHERE user_id = ? ORDER BY updated_at DESC", userId),
                               toProject);
}

std::optional<Project> DriftProjectDataSource::readByIdForUser(SqlConnection& sql, const QString& id,
                                                               const QString& userId) const
{
    return user_rows::readById<ProjectsTable>(sql, id, userId, toProject);
}

void DriftProjectDataSource::insert(SqlConnection& sql, const Project& project) const
{
    ProjectsCompanion row = editableColumns(project);
    // Set only for a new row. updateForUser omits the column, so whatever progress the passed
    // Project holds is ignored on an update.
    row.progress = qint64(project.progress);
    user_rows::insert(sql, std::move(row), project);
}

bool DriftProjectDataSource::updateForUser(SqlConnection& sql, const Project& project) const
{
    return user_rows::update(sql, editableColumns(project), project.id, project.userId);
}

bool DriftProjectDataSource::deleteForUser(SqlConnection& sql, const QString& id, const QString& userId) const
{
    return user_rows::remove<ProjectsTable>(sql, id, userId);
}
