/*
 * Maps the platform_publications table, which tracks how one content item fares on each platform
 * it goes to. A row is reached from its content item through content_id and disappears with it.
 * The record is the read side and the companion the write side, and the table type joins them and
 * declares the key that stops duplicates.
 */
#pragma once

#include "core/database/sql_table.h"

#include <array>

struct PlatformPublicationsTable;

// One row of "platform_publications": one publication per user, content item and target
// platform.
struct PlatformPublicationRecord {
    using Table = PlatformPublicationsTable;

    QString id;
    QString userId;
    QString contentId;
    QString platform;
    QString publishStatus;
    // A point in time, finer than the plain date that content_items keeps in planned_publish_at.
    // It and the actual time are separate optionals, so the plan can be kept after publication.
    std::optional<Instant> plannedPublishTime;
    std::optional<Instant> actualPublishTime;
    std::optional<QString> originalUrl;
    std::optional<QString> platformPostId;
    Instant createdAt;
    Instant updatedAt;

    friend bool operator==(const PlatformPublicationRecord&, const PlatformPublicationRecord&) = default;
};

// Values to write into "platform_publications"; every slot is absent unless given.
struct PlatformPublicationsCompanion {
    using Table = PlatformPublicationsTable;

    Slot<QString> id;
    Slot<QString> userId;
    Slot<QString> contentId;
    Slot<QString> platform;
    Slot<QString> publishStatus;
    Slot<Instant> plannedPublishTime;
    Slot<Instant> actualPublishTime;
    Slot<QString> originalUrl;
    Slot<QString> platformPostId;
    Slot<Instant> createdAt;
    Slot<Instant> updatedAt;
};

struct PlatformPublicationsTable {
    using Record = PlatformPublicationRecord;
    using Companion = PlatformPublicationsCompanion;

    static constexpr std::string_view name = "platform_publications";
    static constexpr std::string_view recordName = "PlatformPublicationRecord";
    static constexpr std::string_view companionName = "PlatformPublicationsCompanion";
    static constexpr std::string_view primaryKey = "id";
    // One string with three column names is a single key over the combination, not three keys. For
    // user u1 and content c1, rows for platforms p1 and p2 can stand side by side, but a second
    // row for u1, c1, p1 is refused. Splitting the text into three entries would allow each user
    // just one publication in total.
    static constexpr std::array uniqueKeys{std::string_view("user_id, content_id, platform")};
    // An insert without publishStatus stores planned. The platform column has no default and is
    // part of the unique key, so changing it on an existing row can collide with another row of
    // the same item.
    static constexpr auto columns = std::tuple{
        column("id", &PlatformPublicationRecord::id, &PlatformPublicationsCompanion::id),
        column("user_id", &PlatformPublicationRecord::userId,
               &PlatformPublicationsCompanion::userId, constrainedBy("REFERENCES users (id)")),
        column("content_id", &PlatformPublicationRecord::contentId,
               &PlatformPublicationsCompanion::contentId,
               constrainedBy("REFERENCES content_items (id) ON DELETE CASCADE")),
        column("platform", &PlatformPublicationRecord::platform, &PlatformPublicationsCompanion::platform),
        column("publish_status", &PlatformPublicationRecord::publishStatus,
               &PlatformPublicationsCompanion::publishStatus, defaultTo("'planned'")),
        column("planned_publish_time", &PlatformPublicationRecord::plannedPublishTime,
               &PlatformPublicationsCompanion::plannedPublishTime),
        column("actual_publish_time", &PlatformPublicationRecord::actualPublishTime,
               &PlatformPublicationsCompanion::actualPublishTime),
        column("original_url", &PlatformPublicationRecord::originalUrl,
               &PlatformPublicationsCompanion::originalUrl),
        column("platform_post_id", &PlatformPublicationRecord::platformPostId,
               &PlatformPublicationsCompanion::platformPostId),
        column("created_at", &PlatformPublicationRecord::createdAt, &PlatformPublicationsCompanion::createdAt),
        column("updated_at", &PlatformPublicationRecord::updatedAt, &PlatformPublicationsCompanion::updatedAt)
    };
};
