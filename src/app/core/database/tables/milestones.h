/*
 * Maps the milestones table, which splits a project into ordered steps. The record and companion
 * mirror each other column by column, and the table type binds them to SQL names and constraints.
 * Tasks may point to a milestone, and that link is cleared when the milestone goes.
 */
#pragma once

#include "core/database/sql_table.h"

struct MilestonesTable;

// One row of "milestones": the stages of a project; a project with milestones cannot be
// deleted.
struct MilestoneRecord {
    using Table = MilestonesTable;

    QString id;
    QString userId;
    QString projectId;
    QString title;
    std::optional<QString> description;
    QString status;
    std::optional<QDate> targetDate;
    // Nothing keeps these values distinct: two milestones added without a sort order both get 0,
    // so a query that needs a stable order has to sort by a second column too.
    qint64 sortOrder = 0;
    Instant createdAt;
    Instant updatedAt;

    friend bool operator==(const MilestoneRecord&, const MilestoneRecord&) = default;
};

// Values to write into "milestones"; every slot is absent unless given.
struct MilestonesCompanion {
    using Table = MilestonesTable;

    Slot<QString> id;
    Slot<QString> userId;
    Slot<QString> projectId;
    Slot<QString> title;
    Slot<QString> description;
    Slot<QString> status;
    Slot<QDate> targetDate;
    Slot<qint64> sortOrder;
    Slot<Instant> createdAt;
    Slot<Instant> updatedAt;
};

struct MilestonesTable {
    using Record = MilestoneRecord;
    using Companion = MilestonesCompanion;

    static constexpr std::string_view name = "milestones";
    static constexpr std::string_view recordName = "MilestoneRecord";
    static constexpr std::string_view companionName = "MilestonesCompanion";
    static constexpr std::string_view primaryKey = "id";
    // RESTRICT on project_id makes the database refuse to delete a project while a milestone still
    // names it, so milestones have to be removed or moved first. The status default is spelled
    // notStarted, in camel case, and code that compares statuses must match that spelling.
    static constexpr auto columns = std::tuple{
        column("id", &MilestoneRecord::id, &MilestonesCompanion::id),
        column("user_id", &MilestoneRecord::userId,
               &MilestonesCompanion::userId, constrainedBy("REFERENCES users (id)")),
        column("project_id", &MilestoneRecord::projectId,
               &MilestonesCompanion::projectId, constrainedBy("REFERENCES projects (id) ON DELETE RESTRICT")),
        column("title", &MilestoneRecord::title, &MilestonesCompanion::title),
        column("description", &MilestoneRecord::description, &MilestonesCompanion::description),
        column("status", &MilestoneRecord::status, &MilestonesCompanion::status, defaultTo("'notStarted'")),
        column("target_date", &MilestoneRecord::targetDate, &MilestonesCompanion::targetDate),
        column("sort_order", &MilestoneRecord::sortOrder, &MilestonesCompanion::sortOrder, defaultTo("0")),
        column("created_at", &MilestoneRecord::createdAt, &MilestonesCompanion::createdAt),
        column("updated_at", &MilestoneRecord::updatedAt, &MilestonesCompanion::updatedAt)
    };
};
