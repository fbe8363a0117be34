/*
 * Keeps an item's linked tasks consistent with the item's project: one function refuses a move
 * that would leave a task in another project, the other pulls tasks without a project into the new
 * one. The check writes nothing, so it belongs before the item is changed.
 */
#include "features/content/repository/content_linked_tasks.h"

#include "core/utils/errors.h"

namespace content_linked_tasks {

void checkMove(SqlConnection& sql, const DriftTaskDataSource& tasks, const QString& contentId,
               const std::optional<QString>& newProjectId, const QString& userId)
{
    for (const TaskItem& task : tasks.readForContent(sql, contentId, userId)) {
        // An empty newProjectId differs from every set one: a task in P1 lets the item move to P1,
        // but blocks both P2 and taking the item out of its project.
        if (task.projectId && task.projectId != newProjectId) {
            throw StateError(QStringLiteral("Move or detach linked tasks before changing the Content project."));
        }
    }
}

LocalChangeReceipt adoptUnassigned(SqlConnection& sql, const DriftTaskDataSource& tasks,
                                   const ProjectProgressService& progress, const SyncOutbox& outbox,
                                   const QString& contentId, const QString& projectId, const QString& userId,
                                   Instant now)
{
    LocalChangeReceipt receipt;
    bool adopted = false;
    for (TaskItem task : tasks.readForContent(sql, contentId, userId)) {
        if (task.projectId) {
            continue;
        }
        task.projectId = projectId;
        task.updatedAt = now;
        if (!tasks.updateForUser(sql, task)) {
            throw StateError(QStringLiteral("Task no longer exists."));
        }
        receipt |= outbox.markLocalChange(sql, SyncOperation::update, task.id, SyncResourceType::task);
        adopted = true;
    }
    if (adopted) {
        // Runs after the loop so that the recalculation sees all adopted tasks.
        progress.recalculateProject(sql, projectId, userId);
    }
    return receipt;
}

} // namespace content_linked_tasks
