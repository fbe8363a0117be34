#pragma once

#include "core/utils/instant.h"
#include "features/settings/model/content_defaults.h"
#include "features/settings/model/user_settings.h"

#include <QString>

class SqlConnection;

// The only code besides sign-in that touches "app_settings": one row per user, created with every
// default on its first read. Runs inside a database job on the connection it is handed. Stateless.
//
// Reading never fails on damaged values: an unknown theme, type, stage or start page reads as its
// fallback, a week start other than 7 as monday, a duration outside 30..60 is clamped, and a
// platform list that is not a JSON array of known strings keeps what it can (unknown strings read
// as douyin, other elements are skipped) or reads as douyin alone. A damaged row is rewritten only
// by the next save of the content defaults. Every call returns the settings as stored afterwards;
// each writer makes sure the row exists first and stamps `updated_at` with `now`. Database failures
// propagate unchanged.
class DriftSettingsDataSource {
public:
    // The row read or, when missing, inserted with the defaults (a row another writer made
    // meanwhile stays as it is), in one transaction.
    UserSettings readOrCreateForUser(SqlConnection& sql, const QString& userId, Instant now) const;
    UserSettings updateThemeModeForUser(SqlConnection& sql, const QString& userId, ThemePreference preference,
                                        Instant now) const;
    UserSettings updateWeekStartsOnForUser(SqlConnection& sql, const QString& userId, WeekStart weekStart,
                                           Instant now) const;
    // Checked before anything is read or written; the first failure is an ArgumentError naming
    // "targetPlatforms" ("At least one target platform is required."), "durationSeconds" ("Duration
    // must be between 30 and 60 seconds.") or "language" ("Language is required."). The language is
    // stored trimmed, the platforms in the canonical order.
    UserSettings updateContentDefaultsForUser(SqlConnection& sql, const QString& userId,
                                              const ContentDefaults& defaults, Instant now) const;
    // Stored trimmed; blank text is stored empty.
    UserSettings updateContentWritingInstructionsForUser(SqlConnection& sql, const QString& userId,
                                                         const QString& text, Instant now) const;
};
