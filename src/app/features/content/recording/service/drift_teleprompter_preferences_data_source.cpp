/*
 * Reads and writes one user's settings row through the connection it is given. A read turns the
 * record into preferences, creating the row first when there is none. An update validates the
 * input, uses that same read to guarantee a row, writes the settings and reads them back, so the
 * caller gets what the database holds rather than what was sent.
 */
#include "features/content/recording/service/drift_teleprompter_preferences_data_source.h"

#include "core/database/sql_connection.h"
#include "core/database/tables/teleprompter_preferences.h"
#include "core/utils/errors.h"

#include <algorithm>
#include <cmath>

namespace {

using Table = TeleprompterPreferencesTableTable;

constexpr std::string_view byUser = "WHERE user_id = ?";

// Pairs the name reported in an error with a pointer to the member and its range, so one loop in
// validate covers the double settings.
struct CheckedSetting {
    const char* name;
    double TeleprompterPreferences::*field;
    PreferenceRange range;
};

// The order here decides which error is thrown when several settings are bad; countdownSeconds is
// checked after these.
constexpr std::array checkedSettings{
    CheckedSetting{"fontSize", &TeleprompterPreferences::fontSize, teleprompter_ranges::fontSize},
    CheckedSetting{"scrollSpeed", &TeleprompterPreferences::scrollSpeed, teleprompter_ranges::scrollSpeed},
    CheckedSetting{"lineHeight", &TeleprompterPreferences::lineHeight, teleprompter_ranges::lineHeight},
    CheckedSetting{"textWidth", &TeleprompterPreferences::textWidth, teleprompter_ranges::textWidth},
    CheckedSetting{"verticalPosition", &TeleprompterPreferences::verticalPosition,
                   teleprompter_ranges::verticalPosition},
    CheckedSetting{"overlayOpacity", &TeleprompterPreferences::overlayOpacity, teleprompter_ranges::overlayOpacity},
};

// A bound as the messages show it: always with a fractional part (24.0, 0.85).
QString boundText(double bound)
{
    // The 'g' format drops trailing zeros, so 24.0 prints as 24 and gets .0 appended, while 0.85
    // already has its point.
    const QString text = QString::number(bound, 'g', 15);
    return text.contains(u'.') ? text : text + QStringLiteral(".0");
}

void validate(const TeleprompterPreferences& preferences)
{
    for (const CheckedSetting& setting : checkedSettings) {
        const double value = preferences.*setting.field;
        // The isfinite test turns away NaN and infinities without relying on how contains compares
        // them.
        if (!std::isfinite(value) || !setting.range.contains(value)) {
            throw ArgumentError(QString::fromLatin1(setting.name),
                                QStringLiteral("Must be between %1 and %2.")
                                    .arg(boundText(setting.range.minimum), boundText(setting.range.maximum)),
                                value);
        }
    }
    // The countdown must match a listed value, so a range check would not do: 4 lies between 3 and
    // 5 yet is refused.
    if (std::ranges::find(teleprompter_ranges::countdownSeconds, preferences.countdownSeconds)
        == teleprompter_ranges::countdownSeconds.end()) {
        throw ArgumentError(QStringLiteral("countdownSeconds"), QStringLiteral("Must be one of 0, 3, 5, or 10."),
                            preferences.countdownSeconds);
    }
}

TeleprompterPreferences toPreferences(const TeleprompterPreferenceRecord& row)
{
    TeleprompterPreferences preferences;
    preferences.userId = row.userId;
    preferences.fontSize = row.fontSize;
    preferences.scrollSpeed = row.scrollSpeed;
    preferences.lineHeight = row.lineHeight;
    preferences.textWidth = row.textWidth;
    preferences.verticalPosition = row.verticalPosition;
    preferences.overlayOpacity = row.overlayOpacity;
    preferences.countdownSeconds = int(row.countdownSeconds);
    preferences.updatedAt = row.updatedAt;
    return preferences;
}

TeleprompterPreferences readExisting(SqlConnection& sql, const QString& userId)
{
    // A missing row is an error here, because callers come only after the step that ensures it.
    const std::optional<TeleprompterPreferenceRecord> row = sql.selectFirst<Table>(byUser, userId);
    if (!row) {
        throw StateError(QStringLiteral("The teleprompter preferences row was not created."));
    }
    return toPreferences(*row);
}

} // namespace

TeleprompterPreferences DriftTeleprompterPreferencesDataSource::readOrCreateForUser(SqlConnection& sql,
                                                                                    const QString& userId,
                                                                                    Instant now) const
{
    return sql.transaction([&](SqlConnection& connection) {
        if (const auto row = connection.selectFirst<Table>(byUser, userId)) {
            return toPreferences(*row);
        }
        // Only the user id and the time are supplied; the settings come from the column defaults,
        // so the row is read back to learn them.
        connection.insert(TeleprompterPreferencesTableCompanion::insert(userId, now), InsertMode::ignoreExisting);
        return readExisting(connection, userId);
    });
}

TeleprompterPreferences DriftTeleprompterPreferencesDataSource::updateForUser(
    SqlConnection& sql, const QString& userId, const TeleprompterPreferences& preferences, Instant now) const
{
    validate(preferences);
    // The result is discarded; the call matters because an UPDATE for a user without a row would
    // change nothing and readExisting would then throw.
    readOrCreateForUser(sql, userId, now);
    TeleprompterPreferencesTableCompanion changes;
    changes.fontSize = preferences.fontSize;
    changes.scrollSpeed = preferences.scrollSpeed;
    changes.lineHeight = preferences.lineHeight;
    changes.textWidth = preferences.textWidth;
    changes.verticalPosition = preferences.verticalPosition;
    changes.overlayOpacity = preferences.overlayOpacity;
    changes.countdownSeconds = qint64(preferences.countdownSeconds);
    changes.updatedAt = now;
    // The user id is not among the changes; it only selects the row through byUser.
    sql.update(changes, byUser, userId);
    return readExisting(sql, userId);
}
