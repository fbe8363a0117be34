/*
 * Maps the inbox_items table, where material is kept before and after it becomes content. The
 * record carries what was read, the companion what is to be written, and the columns tuple pairs
 * both with the SQL names, defaults and references. Conversion leaves its trace in two columns,
 * status and converted_content_id, which the table does not tie together, so code that changes one
 * has to consider the other.
 */
#pragma once

#include "core/database/sql_table.h"

struct InboxItemsTable;

// One row of "inbox_items": raw material of the inbox; an item cannot be deleted while a
// conversion session refers to it.
struct InboxRecord {
    using Table = InboxItemsTable;

    QString id;
    QString userId;
    QString type;
    QString title;
    // Mandatory, while the four longer texts that follow are optional, so an item can be stored
    // with a title and a summary alone.
    QString summary;
    std::optional<QString> discussionProcess;
    std::optional<QString> conclusion;
    std::optional<QString> openQuestions;
    std::optional<QString> nextSteps;
    QString sourceType;
    std::optional<QString> sourceLabel;
    std::optional<QString> sourceUrl;
    std::optional<QString> sourceReference;
    // A list held as JSON text in one column. The default is the empty array [], so a row inserted
    // without tags still holds parseable JSON.
    QString tagsJson;
    QString status;
    // Set to NULL by the database when the content item is deleted. The status is not reset at
    // that point, so an item can keep a status from its conversion with no content behind it.
    std::optional<QString> convertedContentId;
    Instant createdAt;
    Instant updatedAt;

    friend bool operator==(const InboxRecord&, const InboxRecord&) = default;
};

// Values to write into "inbox_items"; every slot is absent unless given.
struct InboxItemsCompanion {
    using Table = InboxItemsTable;

    Slot<QString> id;
    Slot<QString> userId;
    Slot<QString> type;
    Slot<QString> title;
    Slot<QString> summary;
    Slot<QString> discussionProcess;
    Slot<QString> conclusion;
    Slot<QString> openQuestions;
    Slot<QString> nextSteps;
    Slot<QString> sourceType;
    Slot<QString> sourceLabel;
    Slot<QString> sourceUrl;
    Slot<QString> sourceReference;
    Slot<QString> tagsJson;
    Slot<QString> status;
    Slot<QString> convertedContentId;
    Slot<Instant> createdAt;
    Slot<Instant> updatedAt;
};

struct InboxItemsTable {
    using Record = InboxRecord;
    using Companion = InboxItemsCompanion;

    static constexpr std::string_view name = "inbox_items";
    static constexpr std::string_view recordName = "InboxRecord";
    static constexpr std::string_view companionName = "InboxItemsCompanion";
    static constexpr std::string_view primaryKey = "id";
    // An insert that leaves sourceType, tagsJson and status absent stores manual, [] and
    // unprocessed. The columns id, user_id, type, title, summary and both timestamps have no
    // default and must be given. Default texts go into SQL as written, so a string default needs
    // its single quotes.
    static constexpr auto columns = std::tuple{
        column("id", &InboxRecord::id, &InboxItemsCompanion::id),
        column("user_id", &InboxRecord::userId,
               &InboxItemsCompanion::userId, constrainedBy("REFERENCES users (id)")),
        column("type", &InboxRecord::type, &InboxItemsCompanion::type),
        column("title", &InboxRecord::title, &InboxItemsCompanion::title),
        column("summary", &InboxRecord::summary, &InboxItemsCompanion::summary),
        column("discussion_process", &InboxRecord::discussionProcess, &InboxItemsCompanion::discussionProcess),
        column("conclusion", &InboxRecord::conclusion, &InboxItemsCompanion::conclusion),
        column("open_questions", &InboxRecord::openQuestions, &InboxItemsCompanion::openQuestions),
        column("next_steps", &InboxRecord::nextSteps, &InboxItemsCompanion::nextSteps),
        column("source_type", &InboxRecord::sourceType, &InboxItemsCompanion::sourceType, defaultTo("'manual'")),
        column("source_label", &InboxRecord::sourceLabel, &InboxItemsCompanion::sourceLabel),
        column("source_url", &InboxRecord::sourceUrl, &InboxItemsCompanion::sourceUrl),
        column("source_reference", &InboxRecord::sourceReference, &InboxItemsCompanion::sourceReference),
        column("tags_json", &InboxRecord::tagsJson, &InboxItemsCompanion::tagsJson, defaultTo("'[]'")),
        column("status", &InboxRecord::status, &InboxItemsCompanion::status, defaultTo("'unprocessed'")),
        column("converted_content_id", &InboxRecord::convertedContentId,
               &InboxItemsCompanion::convertedContentId,
               constrainedBy("REFERENCES content_items (id) ON DELETE SET NULL")),
        column("created_at", &InboxRecord::createdAt, &InboxItemsCompanion::createdAt),
        column("updated_at", &InboxRecord::updatedAt, &InboxItemsCompanion::updatedAt)
    };
};
