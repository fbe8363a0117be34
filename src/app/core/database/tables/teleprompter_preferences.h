/*
 * Maps the teleprompter_preferences table, which has no id of its own: the user id is both the
 * primary key and a reference to users. The companion's insert() needs just the user and a
 * timestamp, because the table supplies a starting value for each setting. Later changes go
 * through a companion with the altered slots, and the record carries the full set back.
 */
#pragma once

#include "core/database/sql_table.h"

struct TeleprompterPreferencesTableTable;

// One row of "teleprompter_preferences": per-user teleprompter settings, one row per user;
// their ranges are kept by the writer, not the table.
struct TeleprompterPreferenceRecord {
    using Table = TeleprompterPreferencesTableTable;

    QString userId;
    // The zeros here and below are placeholders for a record not yet filled, not the starting
    // settings: a default-constructed record has font size 0, while a row inserted without one has
    // 40.0.
    double fontSize = 0;
    double scrollSpeed = 0;
    double lineHeight = 0;
    double textWidth = 0;
    double verticalPosition = 0;
    double overlayOpacity = 0;
    qint64 countdownSeconds = 0;
    Instant updatedAt;

    // Compares the doubles exactly, so a value that was recalculated, such as 0.1 + 0.2 against
    // 0.3, counts as different.
    friend bool operator==(const TeleprompterPreferenceRecord&, const TeleprompterPreferenceRecord&) = default;
};

// Values to write into "teleprompter_preferences"; every slot is absent unless given.
struct TeleprompterPreferencesTableCompanion {
    using Table = TeleprompterPreferencesTableTable;

    Slot<QString> userId;
    Slot<double> fontSize;
    Slot<double> scrollSpeed;
    Slot<double> lineHeight;
    Slot<double> textWidth;
    Slot<double> verticalPosition;
    Slot<double> overlayOpacity;
    Slot<qint64> countdownSeconds;
    Slot<Instant> updatedAt;

    // The required columns; fontSize, scrollSpeed, lineHeight, textWidth, verticalPosition,
    // overlayOpacity, countdownSeconds stay absent until set.
    static TeleprompterPreferencesTableCompanion insert(QString userId, Instant updatedAt)
    {
        // Inserting this for a user who already has a row breaks the primary key, so a caller must
        // update or replace in that case.
        TeleprompterPreferencesTableCompanion row;
        row.userId = std::move(userId);
        row.updatedAt = updatedAt;
        return row;
    }
};

struct TeleprompterPreferencesTableTable {
    using Record = TeleprompterPreferenceRecord;
    using Companion = TeleprompterPreferencesTableCompanion;

    static constexpr std::string_view name = "teleprompter_preferences";
    static constexpr std::string_view recordName = "TeleprompterPreferenceRecord";
    static constexpr std::string_view companionName = "TeleprompterPreferencesTableCompanion";
    static constexpr std::string_view primaryKey = "user_id";
    // The settings defaults are numeric SQL text and so carry no inner quotes. A row made from
    // insert() alone reads back as 40.0, 36.0, 1.55, 0.82, 0.42, 0.46 and a countdown of 3.
    // Changing a default affects rows inserted under the new schema; existing rows keep their
    // stored values.
    static constexpr auto columns = std::tuple{
        column("user_id", &TeleprompterPreferenceRecord::userId,
               &TeleprompterPreferencesTableCompanion::userId, constrainedBy("REFERENCES users (id)")),
        column("font_size", &TeleprompterPreferenceRecord::fontSize,
               &TeleprompterPreferencesTableCompanion::fontSize, defaultTo("40.0")),
        column("scroll_speed", &TeleprompterPreferenceRecord::scrollSpeed,
               &TeleprompterPreferencesTableCompanion::scrollSpeed, defaultTo("36.0")),
        column("line_height", &TeleprompterPreferenceRecord::lineHeight,
               &TeleprompterPreferencesTableCompanion::lineHeight, defaultTo("1.55")),
        column("text_width", &TeleprompterPreferenceRecord::textWidth,
               &TeleprompterPreferencesTableCompanion::textWidth, defaultTo("0.82")),
        column("vertical_position", &TeleprompterPreferenceRecord::verticalPosition,
               &TeleprompterPreferencesTableCompanion::verticalPosition, defaultTo("0.42")),
        column("overlay_opacity", &TeleprompterPreferenceRecord::overlayOpacity,
               &TeleprompterPreferencesTableCompanion::overlayOpacity, defaultTo("0.46")),
        column("countdown_seconds", &TeleprompterPreferenceRecord::countdownSeconds,
               &TeleprompterPreferencesTableCompanion::countdownSeconds, defaultTo("3")),
        column("updated_at", &TeleprompterPreferenceRecord::updatedAt,
               &TeleprompterPreferencesTableCompanion::updatedAt)
    };
};
