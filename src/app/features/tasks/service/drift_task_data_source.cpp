/*
 * Runs the statements on the tasks table and converts between its rows and TaskItem. The reads go
 * through toTask, while insert and update share editableColumns, so the columns that both write
 * are listed once. The owner's id goes with the key into reads, updates and deletes.
 */
#include "features/tasks/service/drift_task_data_source.h"

#include "core/database/tables/tasks.h"
#include "core/database/user_rows.h"

namespace {

// Designated initialisers must follow the order in which TaskItem declares its members, and a
// field left out here would silently take its default.
TaskItem toTask(const TaskRecord& row)
{
    return TaskItem{
        .id = row.id,
        .userId = row.userId,
        .projectId = row.projectId,
        .contentId = row.contentId,
        .milestoneId = row.milestoneId,
        .title = row.title,
        .notes = row.notes,
        .scheduledDate = row.scheduledDate,
        .priority = fromStorage<TaskPriority>(row.priority),
        .isCompleted = row.isCompleted,
        .completedAt = row.completedAt,
        .createdAt = row.createdAt,
        .updatedAt = row.updatedAt,
    };
}

QList<TaskItem> toModels(const std::vector<TaskRecord>& rows)
{
    return user_rows::toModels(rows, toTask);
}

// Sets ten of the thirteen columns. The id, owner and creation time stay unset: insert gets the
// whole task besides this row, while update uses the id and owner only to find the row.
TasksCompanion editableColumns(const TaskItem& task)
{
    TasksCompanion row;
    row.projectId = task.projectId;
    row.contentId = task.contentId;
    row.milestoneId = task.milestoneId;
    row.title = task.title;
    row.notes = task.notes;
    row.priority = toStorage(task.priority);
    row.scheduledDate = task.scheduledDate;
    row.isCompleted = task.isCompleted;
    row.completedAt = task.completedAt;
    row.updatedAt = task.updatedAt;
    return row;
}

} // namespace

QList<TaskItem> DriftTaskDataSource::readForUser(SqlConnection& sql, const QString& userId) const
{
    return toModels(sql.select<TasksTable>("WHERE user_id = ? ORDER BY created_at ASC", userId));
}

QList<TaskItem> DriftTaskDataSource::readForUserOnDate(SqlConnection& sql, const QString& userId, QDate date) const
{
    // The day's UTC midnight inclusive to the next day's exclusive: every stored instant of that
    // UTC calendar day, whatever the device's time zone.
    return toModels(sql.select<TasksTable>(
        "WHERE user_id = ? AND scheduled_date >= ? AND scheduled_date < ? ORDER BY created_at ASC", userId, date,
        date.addDays(1)));
}

QList<TaskItem> DriftTaskDataSource::readForContent(SqlConnection& sql, const QString& contentId,
                                                    const QString& userId) const
{
    // Values bind by position. Both ids are QString, so swapping them would still compile but look
    // for the wrong pair.
    return toModels(sql.select<TasksTable>("WHERE content_id = ? AND user_id = ?", contentId, userId));
}

QList<TaskItem> DriftTaskDataSource::readForProject(SqlConnection& sql, const QString& projectId,
                                                    const QString& userId) const
{
    return toModels(sql.select<TasksTable>(
        "WHERE project_id = ? AND user_id = ? ORDER BY scheduled_date ASC, created_at ASC", projectId, userId));
}

std::optional<TaskItem> DriftTaskDataSource::readByIdForUser(SqlConnection& sql, const QString& id,
                                                             const QString& userId) const
{
    return user_rows::readById<TasksTable>(sql, id, userId, toTask);
}

void DriftTaskDataSource::insert(SqlConnection& sql, const TaskItem& task) const
{
    user_rows::insert(sql, editableColumns(task), task);
}

bool DriftTaskDataSource::updateForUser(SqlConnection& sql, const TaskItem& task) const
{
    // The id and owner come from the task itself, so its `userId` must still be that of the stored
    // row.
    return user_rows::update(sql, editableColumns(task), task.id, task.userId);
}

bool DriftTaskDataSource::deleteForUser(SqlConnection& sql, const QString& id, const QString& userId) const
{
    // The table is named explicitly because no row argument tells it, as one does for update.
    return user_rows::remove<TasksTable>(sql, id, userId);
}
