/*
 * Maps two linked tables: conversion sessions and the draft revisions that belong to them. A
 * session points to the inbox item it started from and, once there is one, to the resulting
 * content item; each revision points back to its session through session_id. The session also
 * names its current revision, so the two tables refer to each other, but just the revision's side
 * is a foreign key. A session can therefore be inserted first and its revisions after it, with
 * currentRevisionId filled in later.
 */
#pragma once

#include "core/database/sql_table.h"

struct ConversionSessionsTable;

// One row of "conversion_sessions": AI-assisted conversions of inbox items;
// `current_revision_id` is a plain text, not a foreign key.
struct ConversionSessionRecord {
    using Table = ConversionSessionsTable;

    QString id;
    QString userId;
    QString inboxItemId;
    QString status;
    // Since no constraint backs this id, deleting the revision it names leaves the value in place.
    // Code that follows it has to cope with finding no row, and code that writes it has to pick a
    // revision of this same session.
    std::optional<QString> currentRevisionId;
    // Empty until a content item is linked, and empty again if that item is deleted. The delete
    // action touches this column alone, so status keeps its value and an empty link does not prove
    // that no conversion took place.
    std::optional<QString> convertedContentId;
    Instant createdAt;
    Instant updatedAt;

    friend bool operator==(const ConversionSessionRecord&, const ConversionSessionRecord&) = default;
};

// Values to write into "conversion_sessions"; every slot is absent unless given.
struct ConversionSessionsCompanion {
    using Table = ConversionSessionsTable;

    Slot<QString> id;
    Slot<QString> userId;
    Slot<QString> inboxItemId;
    Slot<QString> status;
    Slot<QString> currentRevisionId;
    Slot<QString> convertedContentId;
    Slot<Instant> createdAt;
    Slot<Instant> updatedAt;
};

struct ConversionSessionsTable {
    using Record = ConversionSessionRecord;
    using Companion = ConversionSessionsCompanion;

    static constexpr std::string_view name = "conversion_sessions";
    static constexpr std::string_view recordName = "ConversionSessionRecord";
    static constexpr std::string_view companionName = "ConversionSessionsCompanion";
    static constexpr std::string_view primaryKey = "id";
    // The three references react differently to a delete. Neither users nor inbox_items names an
    // action, so their rows are held while a session uses them; content_items uses SET NULL, so
    // the session outlives the content. A session inserted without a status starts as active.
    static constexpr auto columns = std::tuple{
        column("id", &ConversionSessionRecord::id, &ConversionSessionsCompanion::id),
        column("user_id", &ConversionSessionRecord::userId,
               &ConversionSessionsCompanion::userId, constrainedBy("REFERENCES users (id)")),
        column("inbox_item_id", &ConversionSessionRecord::inboxItemId,
               &ConversionSessionsCompanion::inboxItemId, constrainedBy("REFERENCES inbox_items (id)")),
        column("status", &ConversionSessionRecord::status,
               &ConversionSessionsCompanion::status, defaultTo("'active'")),
        column("current_revision_id", &ConversionSessionRecord::currentRevisionId,
               &ConversionSessionsCompanion::currentRevisionId),
        column("converted_content_id", &ConversionSessionRecord::convertedContentId,
               &ConversionSessionsCompanion::convertedContentId,
               constrainedBy("REFERENCES content_items (id) ON DELETE SET NULL")),
        column("created_at", &ConversionSessionRecord::createdAt, &ConversionSessionsCompanion::createdAt),
        column("updated_at", &ConversionSessionRecord::updatedAt, &ConversionSessionsCompanion::updatedAt)
    };
};

struct DraftRevisionsTable;

// One row of "draft_revisions": the numbered drafts of a conversion session; they go with their
// session.
struct DraftRevisionRecord {
    using Table = DraftRevisionsTable;

    QString id;
    QString userId;
    QString sessionId;
    // The zero just gives a default-constructed record a defined value. The column has no default,
    // so the writer must choose the number for each new revision.
    qint64 revisionNumber = 0;
    QString draftJson;
    // The one optional column of a revision; a draft can be stored without any instruction.
    std::optional<QString> instruction;
    QString source;
    Instant createdAt;

    friend bool operator==(const DraftRevisionRecord&, const DraftRevisionRecord&) = default;
};

// Values to write into "draft_revisions"; every slot is absent unless given.
struct DraftRevisionsCompanion {
    using Table = DraftRevisionsTable;

    Slot<QString> id;
    Slot<QString> userId;
    Slot<QString> sessionId;
    Slot<qint64> revisionNumber;
    Slot<QString> draftJson;
    Slot<QString> instruction;
    Slot<QString> source;
    Slot<Instant> createdAt;
};

struct DraftRevisionsTable {
    using Record = DraftRevisionRecord;
    using Companion = DraftRevisionsCompanion;

    static constexpr std::string_view name = "draft_revisions";
    static constexpr std::string_view recordName = "DraftRevisionRecord";
    static constexpr std::string_view companionName = "DraftRevisionsCompanion";
    static constexpr std::string_view primaryKey = "id";
    // Cascading on session_id means that deleting a session with revisions 1, 2 and 3 removes all
    // three in the same statement. There are no defaults here, so an insert has to fill every slot
    // except instruction.
    static constexpr auto columns = std::tuple{
        column("id", &DraftRevisionRecord::id, &DraftRevisionsCompanion::id),
        column("user_id", &DraftRevisionRecord::userId,
               &DraftRevisionsCompanion::userId, constrainedBy("REFERENCES users (id)")),
        column("session_id", &DraftRevisionRecord::sessionId,
               &DraftRevisionsCompanion::sessionId,
               constrainedBy("REFERENCES conversion_sessions (id) ON DELETE CASCADE")),
        column("revision_number", &DraftRevisionRecord::revisionNumber, &DraftRevisionsCompanion::revisionNumber),
        column("draft_json", &DraftRevisionRecord::draftJson, &DraftRevisionsCompanion::draftJson),
        column("instruction", &DraftRevisionRecord::instruction, &DraftRevisionsCompanion::instruction),
        column("source", &DraftRevisionRecord::source, &DraftRevisionsCompanion::source),
        column("created_at", &DraftRevisionRecord::createdAt, &DraftRevisionsCompanion::createdAt)
    };
};
