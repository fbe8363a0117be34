/*
 * Settles a task's project by passing one optional id through the milestone check, the content
 * check and the ownership check, each working on what the one before left.
 */
#include "features/tasks/repository/task_associations.h"

#include "core/utils/errors.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/planning/repository/owned_planning_records.h"

std::optional<QString> validateTaskAssociations(SqlConnection& sql, const TaskLinks& links, const QString& userId)
{
    std::optional<QString> projectId = links.projectId;
    if (links.milestoneId) {
        QString milestoneProjectId = owned_planning_records::requireMilestoneProject(sql, *links.milestoneId, userId);
        if (projectId && *projectId != milestoneProjectId) {
            throw StateError(QStringLiteral("Milestone does not belong to the selected project."));
        }
        projectId = std::move(milestoneProjectId);
    }
    if (links.contentId) {
        const std::optional<ContentItem> content =
            DriftContentDataSource().readByIdForUser(sql, *links.contentId, userId);
        if (!content) {
            throw StateError(contentMissingMessage);
        }
        // A content item without a project fails here too when a project is already set, because
        // an empty optional never equals a filled one.
        if (projectId && projectId != content->projectId) {
            throw StateError(QStringLiteral("Content does not belong to the selected project."));
        }
        if (content->projectId) {
            projectId = content->projectId;
        }
    }
    // Checks the final project whichever link supplied it.
    if (projectId) {
        owned_planning_records::requireProject(sql, *projectId, userId);
    }
    return projectId;
}
