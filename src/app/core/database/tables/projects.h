/*
 * Maps the projects table, to which milestones, content items and tasks refer. The record holds a
 * row as read, the companion the values to write, and the columns tuple links both to the SQL
 * schema. What happens when a project is deleted is decided by the referring tables, not here.
 */
#pragma once

#include "core/database/sql_table.h"

struct ProjectsTable;

// One row of "projects": a user's projects; `progress` is derived by the progress service,
// never entered.
struct ProjectRecord {
    using Table = ProjectsTable;

    QString id;
    QString userId;
    QString name;
    std::optional<QString> description;
    QString status;
    // A whole number that starts at 0 both in a fresh record and in the table's default, so a new
    // project needs no value for it.
    qint64 progress = 0;
    std::optional<QDate> startDate;
    std::optional<QDate> targetDate;
    QString tagsJson;
    Instant createdAt;
    Instant updatedAt;

    friend bool operator==(const ProjectRecord&, const ProjectRecord&) = default;
};

// Values to write into "projects"; every slot is absent unless given.
struct ProjectsCompanion {
    using Table = ProjectsTable;

    Slot<QString> id;
    Slot<QString> userId;
    Slot<QString> name;
    Slot<QString> description;
    Slot<QString> status;
    Slot<qint64> progress;
    Slot<QDate> startDate;
    Slot<QDate> targetDate;
    Slot<QString> tagsJson;
    Slot<Instant> createdAt;
    Slot<Instant> updatedAt;
};

struct ProjectsTable {
    using Record = ProjectRecord;
    using Companion = ProjectsCompanion;

    static constexpr std::string_view name = "projects";
    static constexpr std::string_view recordName = "ProjectRecord";
    static constexpr std::string_view companionName = "ProjectsCompanion";
    static constexpr std::string_view primaryKey = "id";
    // Suppose a project has one milestone and one task. Deleting it fails because of the
    // milestone's RESTRICT, and the task keeps its link. Once the milestone is gone, the delete
    // succeeds and the task's project_id becomes NULL. Only id, user_id, name and the two
    // timestamps have to be given on insert.
    static constexpr auto columns = std::tuple{
        column("id", &ProjectRecord::id, &ProjectsCompanion::id),
        column("user_id", &ProjectRecord::userId,
               &ProjectsCompanion::userId, constrainedBy("REFERENCES users (id)")),
        column("name", &ProjectRecord::name, &ProjectsCompanion::name),
        column("description", &ProjectRecord::description, &ProjectsCompanion::description),
        column("status", &ProjectRecord::status, &ProjectsCompanion::status, defaultTo("'active'")),
        column("progress", &ProjectRecord::progress, &ProjectsCompanion::progress, defaultTo("0")),
        column("start_date", &ProjectRecord::startDate, &ProjectsCompanion::startDate),
        column("target_date", &ProjectRecord::targetDate, &ProjectsCompanion::targetDate),
        column("tags_json", &ProjectRecord::tagsJson, &ProjectsCompanion::tagsJson, defaultTo("'[]'")),
        column("created_at", &ProjectRecord::createdAt, &ProjectsCompanion::createdAt),
        column("updated_at", &ProjectRecord::updatedAt, &ProjectsCompanion::updatedAt)
    };
};
