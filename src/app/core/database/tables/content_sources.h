/*
 * Maps the content_sources table, which ties a content item to where it came from. A writer starts
 * from the companion's insert(), sets any optional slots on the result and hands it on; a reader
 * gets the record, where those same columns are std::optional. The table type joins both to the
 * SQL names and adds a unique key, so a second source for the same item is refused by the database
 * rather than by code here.
 */
#pragma once

#include "core/database/sql_table.h"

#include <array>

struct ContentSourcesTable;

// One row of "content_sources": the origin record of a content item, at most one per item
// whatever its user.
struct ContentSourceRecord {
    using Table = ContentSourcesTable;

    QString id;
    QString userId;
    QString contentId;
    // Has no default in the table, unlike the column of the same name in inbox_items, so each
    // insert must name it.
    QString sourceType;
    std::optional<QString> sourceName;
    std::optional<QString> sourceAgent;
    std::optional<QString> originalUrl;
    std::optional<QString> rawSourceText;
    std::optional<QString> sourceRequestId;
    // Mandatory but outside the unique key, so rows of different content items may carry equal
    // fingerprints.
    QString draftFingerprint;
    Instant createdAt;

    friend bool operator==(const ContentSourceRecord&, const ContentSourceRecord&) = default;
};

// Values to write into "content_sources"; every slot is absent unless given.
struct ContentSourcesCompanion {
    using Table = ContentSourcesTable;

    Slot<QString> id;
    Slot<QString> userId;
    Slot<QString> contentId;
    Slot<QString> sourceType;
    Slot<QString> sourceName;
    Slot<QString> sourceAgent;
    Slot<QString> originalUrl;
    Slot<QString> rawSourceText;
    Slot<QString> sourceRequestId;
    Slot<QString> draftFingerprint;
    Slot<Instant> createdAt;

    // The required columns; sourceName, sourceAgent, originalUrl, rawSourceText,
    // sourceRequestId stay absent until set.
    static ContentSourcesCompanion insert(QString id, QString userId, QString contentId, QString sourceType,
                                          QString draftFingerprint, Instant createdAt)
    {
        // Five of the six parameters are QString, so swapped arguments still compile; the order is
        // id, user, content, source type, fingerprint. The strings are taken by value and moved
        // into the slots, which spares a copy when the caller passes temporaries.
        ContentSourcesCompanion row;
        row.id = std::move(id);
        row.userId = std::move(userId);
        row.contentId = std::move(contentId);
        row.sourceType = std::move(sourceType);
        row.draftFingerprint = std::move(draftFingerprint);
        row.createdAt = createdAt;
        return row;
    }
};

struct ContentSourcesTable {
    using Record = ContentSourceRecord;
    using Companion = ContentSourcesCompanion;

    static constexpr std::string_view name = "content_sources";
    static constexpr std::string_view recordName = "ContentSourceRecord";
    static constexpr std::string_view companionName = "ContentSourcesCompanion";
    static constexpr std::string_view primaryKey = "id";
    // Each array entry is one key. The explicit std::string_view matters for deduction: a bare
    // literal would make this an array of const char*. With the key on content_id alone, a row for
    // item c1 by user u1 blocks another for c1 by user u2.
    static constexpr std::array uniqueKeys{std::string_view("content_id")};
    // The two foreign keys act differently: deleting the content item removes this row with it,
    // while the reference to users names no delete action, so a user who still has rows here
    // cannot be deleted while foreign keys are enforced.
    static constexpr auto columns = std::tuple{
        column("id", &ContentSourceRecord::id, &ContentSourcesCompanion::id),
        column("user_id", &ContentSourceRecord::userId,
               &ContentSourcesCompanion::userId, constrainedBy("REFERENCES users (id)")),
        column("content_id", &ContentSourceRecord::contentId,
               &ContentSourcesCompanion::contentId,
               constrainedBy("REFERENCES content_items (id) ON DELETE CASCADE")),
        column("source_type", &ContentSourceRecord::sourceType, &ContentSourcesCompanion::sourceType),
        column("source_name", &ContentSourceRecord::sourceName, &ContentSourcesCompanion::sourceName),
        column("source_agent", &ContentSourceRecord::sourceAgent, &ContentSourcesCompanion::sourceAgent),
        column("original_url", &ContentSourceRecord::originalUrl, &ContentSourcesCompanion::originalUrl),
        column("raw_source_text", &ContentSourceRecord::rawSourceText, &ContentSourcesCompanion::rawSourceText),
        column("source_request_id", &ContentSourceRecord::sourceRequestId,
               &ContentSourcesCompanion::sourceRequestId),
        column("draft_fingerprint", &ContentSourceRecord::draftFingerprint,
               &ContentSourcesCompanion::draftFingerprint),
        column("created_at", &ContentSourceRecord::createdAt, &ContentSourcesCompanion::createdAt)
    };
};
