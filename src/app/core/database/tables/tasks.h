/*
 * Maps the tasks table. A new task starts from the companion's insert(), which fills what the
 * table cannot supply itself; links, notes, priority and completion are set on the returned value
 * or left to defaults and NULL. The three links are independent columns, so the table does not
 * check that a task's milestone belongs to the task's project.
 */
#pragma once

#include "core/database/sql_table.h"

struct TasksTable;

// One row of "tasks": dated tasks, optionally linked to a project, a milestone and a content
// item; deleting a linked row clears the link.
struct TaskRecord {
    using Table = TasksTable;

    QString id;
    QString userId;
    std::optional<QString> projectId;
    std::optional<QString> contentId;
    std::optional<QString> milestoneId;
    QString title;
    std::optional<QString> notes;
    QString priority;
    // Mandatory, so a task without a day cannot be stored; it is a date without a time.
    QDate scheduledDate;
    bool isCompleted = false;
    // No constraint links this to isCompleted, so code that completes or reopens a task has to
    // write both columns together.
    std::optional<Instant> completedAt;
    Instant createdAt;
    Instant updatedAt;

    friend bool operator==(const TaskRecord&, const TaskRecord&) = default;
};

// Values to write into "tasks"; every slot is absent unless given.
struct TasksCompanion {
    using Table = TasksTable;

    Slot<QString> id;
    Slot<QString> userId;
    Slot<QString> projectId;
    Slot<QString> contentId;
    Slot<QString> milestoneId;
    Slot<QString> title;
    Slot<QString> notes;
    Slot<QString> priority;
    Slot<QDate> scheduledDate;
    Slot<bool> isCompleted;
    Slot<Instant> completedAt;
    Slot<Instant> createdAt;
    Slot<Instant> updatedAt;

    // The required columns; projectId, contentId, milestoneId, notes, priority, isCompleted,
    // completedAt stay absent until set.
    static TasksCompanion insert(QString id, QString userId, QString title, QDate scheduledDate,
                                 Instant createdAt, Instant updatedAt)
    {
        // These six slots match the columns that are neither optional nor defaulted. Both
        // timestamps are passed in, so a caller who wants them equal at creation should pass the
        // same Instant twice.
        TasksCompanion row;
        row.id = std::move(id);
        row.userId = std::move(userId);
        row.title = std::move(title);
        row.scheduledDate = scheduledDate;
        row.createdAt = createdAt;
        row.updatedAt = updatedAt;
        return row;
    }
};

struct TasksTable {
    using Record = TaskRecord;
    using Companion = TasksCompanion;

    static constexpr std::string_view name = "tasks";
    static constexpr std::string_view recordName = "TaskRecord";
    static constexpr std::string_view companionName = "TasksCompanion";
    static constexpr std::string_view primaryKey = "id";
    // All three links use SET NULL, so a task survives the loss of its project, content item or
    // milestone. The flag is stored as a number, and the CHECK limits it to 0 and 1. That
    // constraint is a raw string because it contains double quotes; its last parenthesis closes
    // the raw string, not the SQL.
    static constexpr auto columns = std::tuple{
        column("id", &TaskRecord::id, &TasksCompanion::id),
        column("user_id", &TaskRecord::userId, &TasksCompanion::userId, constrainedBy("REFERENCES users (id)")),
        column("project_id", &TaskRecord::projectId,
               &TasksCompanion::projectId, constrainedBy("REFERENCES projects (id) ON DELETE SET NULL")),
        column("content_id", &TaskRecord::contentId,
               &TasksCompanion::contentId, constrainedBy("REFERENCES content_items (id) ON DELETE SET NULL")),
        column("milestone_id", &TaskRecord::milestoneId,
               &TasksCompanion::milestoneId, constrainedBy("REFERENCES milestones (id) ON DELETE SET NULL")),
        column("title", &TaskRecord::title, &TasksCompanion::title),
        column("notes", &TaskRecord::notes, &TasksCompanion::notes),
        column("priority", &TaskRecord::priority, &TasksCompanion::priority, defaultTo("'medium'")),
        column("scheduled_date", &TaskRecord::scheduledDate, &TasksCompanion::scheduledDate),
        column("is_completed", &TaskRecord::isCompleted,
               &TasksCompanion::isCompleted, defaultTo("0", R"(CHECK ("is_completed" IN (0, 1)))")),
        column("completed_at", &TaskRecord::completedAt, &TasksCompanion::completedAt),
        column("created_at", &TaskRecord::createdAt, &TasksCompanion::createdAt),
        column("updated_at", &TaskRecord::updatedAt, &TasksCompanion::updatedAt)
    };
};
