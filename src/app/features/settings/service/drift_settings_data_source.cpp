/*
 * Maps rows of the settings table to UserSettings and back. Reads go through toSettings, which
 * repairs values it cannot use, while writers fill a companion with only the columns they change
 * and pass it to writeColumns. That helper first calls readOrCreateForUser, so an update has a row
 * to hit, and then returns a fresh read. Content defaults are the one input checked, and refused,
 * before any SQL runs.
 */
#include "features/settings/service/drift_settings_data_source.h"

#include "core/database/sql_connection.h"
#include "core/database/tables/app_settings.h"
#include "core/utils/errors.h"
#include "core/utils/json_string_list.h"

#include <QStringList>
#include <QVariantList>

namespace {

// Both bounds are inclusive and shared by the check on saving and the clamp on reading, so a value
// that can be saved reads back unchanged. The text of the duration error repeats them and must
// change with them.
constexpr qint64 shortestDuration = 30;
constexpr qint64 longestDuration = 60;
constexpr qint64 sundayNumber = 7;
constexpr qint64 mondayNumber = 1;

// Gives an empty optional when the user has no row; the callers decide whether that means creating
// one or failing.
std::optional<AppSettingRecord> readRecord(SqlConnection& sql, const QString& userId)
{
    return sql.selectFirst<AppSettingsTable>("WHERE user_id = ?", userId);
}

// Each known platform once, in the order stored; unknown strings read as douyin.
QList<ContentPlatform> decodePlatforms(const QString& text)
{
    QList<ContentPlatform> platforms;
    for (const QString& stored : json::decodeStringList(text)) {
        const ContentPlatform platform = fromStorage<ContentPlatform>(stored);
        // Unknown strings have already become douyin here, so this also merges them: "douyin"
        // followed by an unknown name gives douyin once.
        if (!platforms.contains(platform)) {
            platforms << platform;
        }
    }
    return platforms;
}

// The list is put in canonical order before encoding, so the same platforms picked in a different
// order are stored as the same text.
QString encodePlatforms(const QList<ContentPlatform>& platforms)
{
    QStringList stored;
    for (const ContentPlatform platform : inCanonicalOrder(platforms)) {
        stored << toStorage(platform);
    }
    return json::encodeStringList(stored);
}

// Converts without failing on odd column values, so that a damaged row still gives usable
// settings. The repairs exist only in the returned object; nothing is written back here.
UserSettings toSettings(const AppSettingRecord& row)
{
    QList<ContentPlatform> platforms = decodePlatforms(row.defaultTargetPlatformsJson);
    // An empty stored list would break the rule that checkContentDefaults enforces on saving, at
    // least one platform, so it is filled in.
    if (platforms.isEmpty()) {
        platforms = {ContentPlatform::douyin};
    }
    // Week start 7 gives sunday, while 1, 0 or 9 all give monday. A stored duration of 10 reads as
    // 30, 45 stays 45, and 95 reads as 60; clamping happens in qint64, before the narrowing to
    // int, so a huge stored number cannot wrap around.
    return UserSettings{
        .userId = row.userId,
        .themePreference = fromStorage<ThemePreference>(row.themeMode),
        .weekStart = row.weekStartsOn == sundayNumber ? WeekStart::sunday : WeekStart::monday,
        .defaultContentType = fromStorage<ContentType>(row.defaultContentType),
        .defaultTargetPlatforms = platforms,
        .defaultDurationSeconds = int(qBound(shortestDuration, row.defaultDurationSeconds, longestDuration)),
        .defaultLanguage = row.defaultLanguage,
        .defaultInitialStatus = fromStorage<ContentStage>(row.defaultInitialStatus),
        .defaultStartPage = fromStorage<DefaultStartPage>(row.defaultStartPage),
        .contentWritingInstructions = row.contentWritingInstructions,
    };
}

// For use after the row has been made sure of; a missing row at that point is a broken assumption
// and throws StateError instead of being created again.
UserSettings requireSettings(SqlConnection& sql, const QString& userId)
{
    const std::optional<AppSettingRecord> row = readRecord(sql, userId);
    if (!row) {
        throw StateError(QStringLiteral("User settings do not exist for this user."));
    }
    return toSettings(*row);
}

// Stops at the first failure in the order platforms, duration, language, and attaches the refused
// value to the error. Durations 30 and 60 pass, 29 and 61 do not.
void checkContentDefaults(const ContentDefaults& defaults)
{
    if (defaults.targetPlatforms.isEmpty()) {
        throw ArgumentError(QStringLiteral("targetPlatforms"), QStringLiteral("At least one target platform is required."),
                            QVariantList());
    }
    if (defaults.durationSeconds < shortestDuration || defaults.durationSeconds > longestDuration) {
        throw ArgumentError(QStringLiteral("durationSeconds"),
                            QStringLiteral("Duration must be between 30 and 60 seconds."), defaults.durationSeconds);
    }
    // Trimmed for the test because the stored value is trimmed too; a language of only spaces
    // would otherwise be saved as empty text.
    if (defaults.language.trimmed().isEmpty()) {
        throw ArgumentError(QStringLiteral("language"), QStringLiteral("Language is required."), defaults.language);
    }
}

// A writer's three steps: the row made sure of, its columns set with `updated_at`, the row read back.
UserSettings writeColumns(SqlConnection& sql, const DriftSettingsDataSource& settings, const QString& userId,
                          AppSettingsCompanion changes, Instant now)
{
    // Called for its side effect only. Without it, the UPDATE would match no row for a user whose
    // settings were never read, and the change would be lost.
    settings.readOrCreateForUser(sql, userId, now);
    // Set here so that no writer can forget it; the WHERE clause below keeps the change to this
    // user's row.
    changes.updatedAt = now;
    sql.update(changes, "WHERE user_id = ?", userId);
    return requireSettings(sql, userId);
}

} // namespace

// The lookup, the insert and the second lookup share one transaction. An existing row is returned
// at once, without a write and without touching its `updated_at`.
UserSettings DriftSettingsDataSource::readOrCreateForUser(SqlConnection& sql, const QString& userId, Instant now) const
{
    return sql.transaction([&](SqlConnection& connection) {
        if (const std::optional<AppSettingRecord> row = readRecord(connection, userId)) {
            return toSettings(*row);
        }
        // With ignoreExisting, a row that already exists is no error and keeps its values, which
        // is why the result is read back below instead of being assumed to be the defaults.
        connection.insert(AppSettingsCompanion::insert(userId, now), InsertMode::ignoreExisting);
        return requireSettings(connection, userId);
    });
}

UserSettings DriftSettingsDataSource::updateThemeModeForUser(SqlConnection& sql, const QString& userId,
                                                             ThemePreference preference, Instant now) const
{
    AppSettingsCompanion changes;
    changes.themeMode = toStorage(preference);
    return writeColumns(sql, *this, userId, std::move(changes), now);
}

UserSettings DriftSettingsDataSource::updateWeekStartsOnForUser(SqlConnection& sql, const QString& userId,
                                                                WeekStart weekStart, Instant now) const
{
    AppSettingsCompanion changes;
    // These are the numbers toSettings expects: sunday is stored as 7 and monday as 1.
    changes.weekStartsOn = weekStart == WeekStart::sunday ? sundayNumber : mondayNumber;
    return writeColumns(sql, *this, userId, std::move(changes), now);
}

UserSettings DriftSettingsDataSource::updateContentDefaultsForUser(SqlConnection& sql, const QString& userId,
                                                                   const ContentDefaults& defaults, Instant now) const
{
    // Must stay ahead of writeColumns, which may create the row; a refused save then leaves the
    // table untouched.
    checkContentDefaults(defaults);
    AppSettingsCompanion changes;
    changes.defaultContentType = toStorage(defaults.contentType);
    changes.defaultTargetPlatformsJson = encodePlatforms(defaults.targetPlatforms);
    changes.defaultDurationSeconds = qint64(defaults.durationSeconds);
    changes.defaultLanguage = defaults.language.trimmed();
    changes.defaultInitialStatus = toStorage(defaults.initialStatus);
    changes.defaultStartPage = toStorage(defaults.defaultStartPage);
    return writeColumns(sql, *this, userId, std::move(changes), now);
}

UserSettings DriftSettingsDataSource::updateContentWritingInstructionsForUser(SqlConnection& sql,
                                                                              const QString& userId,
                                                                              const QString& text, Instant now) const
{
    AppSettingsCompanion changes;
    // Trimming affects only the ends; line breaks and spaces inside the text are kept.
    changes.contentWritingInstructions = text.trimmed();
    return writeColumns(sql, *this, userId, std::move(changes), now);
}

