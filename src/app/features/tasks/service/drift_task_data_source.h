#pragma once

#include "features/tasks/model/task_item.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class SqlConnection;

// The only code besides the progress service that touches "tasks": maps rows to TaskItem and
// back, every statement scoped by the owner's user id that the caller passes; it never asks who is
// signed in. Runs inside a database job on the connection it is handed, so it joins that job's
// transaction. Stateless.
//
// An unknown stored priority reads as medium. Scheduled dates are calendar days (stored as their
// UTC midnight), so a day's tasks are the same in every time zone. An update never writes the id,
// owner or creation time; a link set to none is cleared. Deleting a task touches no other table.
// Database failures propagate unchanged.
class DriftTaskDataSource {
public:
    // The user's tasks by creation time.
    QList<TaskItem> readForUser(SqlConnection& sql, const QString& userId) const;
    // The user's tasks scheduled on `date`, by creation time.
    QList<TaskItem> readForUserOnDate(SqlConnection& sql, const QString& userId, QDate date) const;
    // The user's tasks linked to the content item, in the database's order.
    QList<TaskItem> readForContent(SqlConnection& sql, const QString& contentId, const QString& userId) const;
    // The project's tasks by scheduled date, then creation time.
    QList<TaskItem> readForProject(SqlConnection& sql, const QString& projectId, const QString& userId) const;
    std::optional<TaskItem> readByIdForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
    // Writes all thirteen columns; an existing id fails with the database's constraint error.
    void insert(SqlConnection& sql, const TaskItem& task) const;
    // True when exactly one row of this id and owner matched, even if nothing changed.
    bool updateForUser(SqlConnection& sql, const TaskItem& task) const;
    // True when exactly one row was deleted.
    bool deleteForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
};
