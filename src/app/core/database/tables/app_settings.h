/*
 * Maps the app_settings table to a record for reading and a companion for writing, with a
 * `columns` tuple that pairs each SQL column with its field and slot. Nine of the eleven columns
 * carry an SQL default, so a row can be created from a user id and a timestamp alone and the
 * database fills in the rest. Those defaults exist only in the tuple, and a record built in memory
 * does not have them.
 */
#pragma once

#include "core/database/sql_table.h"

struct AppSettingsTable;

// One row of "app_settings": per-user preferences, one row per user, created with every default
// on first read.
struct AppSettingRecord {
    using Table = AppSettingsTable;

    QString userId;
    QString themeMode;
    // Zero until a row is read; the column default is 1, so a fresh record does not stand for
    // default settings. The same holds for defaultDurationSeconds, 0 here and 45 in the table.
    qint64 weekStartsOn = 0;
    QString defaultContentType;
    // Holds JSON array text, which the record layer stores and compares as a plain string: two
    // spellings of the same list are unequal.
    QString defaultTargetPlatformsJson;
    qint64 defaultDurationSeconds = 0;
    QString defaultLanguage;
    QString defaultInitialStatus;
    QString defaultStartPage;
    QString contentWritingInstructions;
    Instant updatedAt;

    friend bool operator==(const AppSettingRecord&, const AppSettingRecord&) = default;
};

// Values to write into "app_settings"; every slot is absent unless given.
struct AppSettingsCompanion {
    using Table = AppSettingsTable;

    Slot<QString> userId;
    Slot<QString> themeMode;
    Slot<qint64> weekStartsOn;
    Slot<QString> defaultContentType;
    Slot<QString> defaultTargetPlatformsJson;
    Slot<qint64> defaultDurationSeconds;
    Slot<QString> defaultLanguage;
    Slot<QString> defaultInitialStatus;
    Slot<QString> defaultStartPage;
    Slot<QString> contentWritingInstructions;
    // Has no column default, so validateIntegrity() refuses an insert without it. An update does
    // not refresh it unless the slot is set.
    Slot<Instant> updatedAt;

    // The required columns; themeMode, weekStartsOn, defaultContentType,
    // defaultTargetPlatformsJson, defaultDurationSeconds, defaultLanguage,
    // defaultInitialStatus, defaultStartPage, contentWritingInstructions stay absent until set.
    static AppSettingsCompanion insert(QString userId, Instant updatedAt)
    {
        // Sets bits 0 and 10 only, which gives `INSERT INTO "app_settings" ("user_id",
        // "updated_at") VALUES (?, ?)`. Written with updateExisting over an existing row, it
        // changes updated_at and keeps the stored preferences.
        AppSettingsCompanion row;
        row.userId = std::move(userId);
        row.updatedAt = updatedAt;
        return row;
    }
};

struct AppSettingsTable {
    using Record = AppSettingRecord;
    using Companion = AppSettingsCompanion;

    static constexpr std::string_view name = "app_settings";
    static constexpr std::string_view recordName = "AppSettingRecord";
    static constexpr std::string_view companionName = "AppSettingsCompanion";
    // The user reference is itself the key, which limits the table to one row per user and makes
    // user_id the conflict target of an upsert.
    static constexpr std::string_view primaryKey = "user_id";
    // Defaults are SQL literals, so text carries its own single quotes ('system') and numbers
    // stand bare (45). Editing one affects newly created tables only: CREATE TABLE IF NOT EXISTS
    // leaves an existing table's defaults as they were.
    static constexpr auto columns = std::tuple{
        column("user_id", &AppSettingRecord::userId,
               &AppSettingsCompanion::userId, constrainedBy("REFERENCES users (id)")),
        column("theme_mode", &AppSettingRecord::themeMode,
               &AppSettingsCompanion::themeMode, defaultTo("'system'")),
        column("week_starts_on", &AppSettingRecord::weekStartsOn,
               &AppSettingsCompanion::weekStartsOn, defaultTo("1")),
        column("default_content_type", &AppSettingRecord::defaultContentType,
               &AppSettingsCompanion::defaultContentType, defaultTo("'short_video'")),
        column("default_target_platforms_json", &AppSettingRecord::defaultTargetPlatformsJson,
               &AppSettingsCompanion::defaultTargetPlatformsJson, defaultTo(R"('["douyin"]')")),
        column("default_duration_seconds", &AppSettingRecord::defaultDurationSeconds,
               &AppSettingsCompanion::defaultDurationSeconds, defaultTo("45")),
        column("default_language", &AppSettingRecord::defaultLanguage,
               &AppSettingsCompanion::defaultLanguage, defaultTo("'zh-CN'")),
        column("default_initial_status", &AppSettingRecord::defaultInitialStatus,
               &AppSettingsCompanion::defaultInitialStatus, defaultTo("'idea'")),
        column("default_start_page", &AppSettingRecord::defaultStartPage,
               &AppSettingsCompanion::defaultStartPage, defaultTo("'today'")),
        column("content_writing_instructions", &AppSettingRecord::contentWritingInstructions,
               &AppSettingsCompanion::contentWritingInstructions, defaultTo("''")),
        column("updated_at", &AppSettingRecord::updatedAt, &AppSettingsCompanion::updatedAt)
    };
};
