/*
 * Describes the content_items table in three parts that have to stay in step: a record for a row
 * that was read, a companion for values to be written, and a table type whose columns tuple ties
 * each SQL name to one member of both. There is no logic here; code that handles tables through
 * core/database/sql_table.h can take names, types and constraints from the table type at compile
 * time. Adding a column means adding a record member, a slot and a tuple entry together.
 */
#pragma once

#include "core/database/sql_table.h"

// Declared early because the record and the companion name the table type, while its definition
// takes member pointers into both and so has to come after them.
struct ContentItemsTable;

// One row of "content_items": content assets moving through the production stages; deleting one
// deletes its publications and its origin record.
struct ContentItemRecord {
    using Table = ContentItemsTable;

    QString id;
    QString userId;
    // Optional because the foreign key sets it to NULL when the project is deleted; the item
    // itself stays.
    std::optional<QString> projectId;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> description;
    QString contentType;
    QString stage;
    QString platform;
    std::optional<QString> hook;
    std::optional<QString> script;
    std::optional<QString> visualPlan;
    std::optional<QString> coverTitle;
    std::optional<QString> coverSubtitle;
    QString topicsJson;
    std::optional<QString> notes;
    // A calendar day with no time of day, as is plannedPublishAt, whereas publishedAt is a full
    // Instant.
    std::optional<QDate> plannedRecordDate;
    std::optional<QDate> plannedPublishAt;
    std::optional<Instant> publishedAt;
    Instant createdAt;
    Instant updatedAt;

    friend bool operator==(const ContentItemRecord&, const ContentItemRecord&) = default;
};

// Values to write into "content_items"; every slot is absent unless given.
struct ContentItemsCompanion {
    using Table = ContentItemsTable;

    Slot<QString> id;
    Slot<QString> userId;
    Slot<QString> projectId;
    Slot<QString> title;
    // Slot<QString> serves both the optional subtitle and the mandatory title, so the slot type
    // does not show which columns a row can do without; the record's types do.
    Slot<QString> subtitle;
    Slot<QString> description;
    Slot<QString> contentType;
    Slot<QString> stage;
    Slot<QString> platform;
    Slot<QString> hook;
    Slot<QString> script;
    Slot<QString> visualPlan;
    Slot<QString> coverTitle;
    Slot<QString> coverSubtitle;
    Slot<QString> topicsJson;
    Slot<QString> notes;
    Slot<QDate> plannedRecordDate;
    Slot<QDate> plannedPublishAt;
    Slot<Instant> publishedAt;
    Slot<Instant> createdAt;
    Slot<Instant> updatedAt;
};

struct ContentItemsTable {
    using Record = ContentItemRecord;
    using Companion = ContentItemsCompanion;

    static constexpr std::string_view name = "content_items";
    static constexpr std::string_view recordName = "ContentItemRecord";
    static constexpr std::string_view companionName = "ContentItemsCompanion";
    static constexpr std::string_view primaryKey = "id";
    // A tuple, since the member pointers differ in type from column to column. Defaults are SQL
    // text, so the inner quotes belong to them: an insert that leaves stage absent stores idea,
    // and one without topicsJson stores []. The columns id, user_id, title, platform, created_at
    // and updated_at are neither optional nor defaulted, so an insert has to supply them.
    static constexpr auto columns = std::tuple{
        column("id", &ContentItemRecord::id, &ContentItemsCompanion::id),
        column("user_id", &ContentItemRecord::userId,
               &ContentItemsCompanion::userId, constrainedBy("REFERENCES users (id)")),
        column("project_id", &ContentItemRecord::projectId,
               &ContentItemsCompanion::projectId, constrainedBy("REFERENCES projects (id) ON DELETE SET NULL")),
        column("title", &ContentItemRecord::title, &ContentItemsCompanion::title),
        column("subtitle", &ContentItemRecord::subtitle, &ContentItemsCompanion::subtitle),
        column("description", &ContentItemRecord::description, &ContentItemsCompanion::description),
        column("content_type", &ContentItemRecord::contentType,
               &ContentItemsCompanion::contentType, defaultTo("'short_video'")),
        column("stage", &ContentItemRecord::stage, &ContentItemsCompanion::stage, defaultTo("'idea'")),
        column("platform", &ContentItemRecord::platform, &ContentItemsCompanion::platform),
        column("hook", &ContentItemRecord::hook, &ContentItemsCompanion::hook),
        column("script", &ContentItemRecord::script, &ContentItemsCompanion::script),
        column("visual_plan", &ContentItemRecord::visualPlan, &ContentItemsCompanion::visualPlan),
        column("cover_title", &ContentItemRecord::coverTitle, &ContentItemsCompanion::coverTitle),
        column("cover_subtitle", &ContentItemRecord::coverSubtitle, &ContentItemsCompanion::coverSubtitle),
        column("topics_json", &ContentItemRecord::topicsJson,
               &ContentItemsCompanion::topicsJson, defaultTo("'[]'")),
        column("notes", &ContentItemRecord::notes, &ContentItemsCompanion::notes),
        column("planned_record_date", &ContentItemRecord::plannedRecordDate,
               &ContentItemsCompanion::plannedRecordDate),
        column("planned_publish_at", &ContentItemRecord::plannedPublishAt,
               &ContentItemsCompanion::plannedPublishAt),
        column("published_at", &ContentItemRecord::publishedAt, &ContentItemsCompanion::publishedAt),
        column("created_at", &ContentItemRecord::createdAt, &ContentItemsCompanion::createdAt),
        column("updated_at", &ContentItemRecord::updatedAt, &ContentItemsCompanion::updatedAt)
    };
};
