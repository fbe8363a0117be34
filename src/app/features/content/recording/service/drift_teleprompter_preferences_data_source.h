#pragma once

#include "features/content/recording/model/teleprompter_preferences.h"

class SqlConnection;

// The only code that touches "teleprompter_preferences": one row per user, never recorded for
// sync. Runs inside a database job on the connection it is handed. Stateless.
class DriftTeleprompterPreferencesDataSource {
public:
    // The user's preferences; a user without a row gets one with the column defaults, stamped
    // `now`. Select, insert-or-ignore and select run in one transaction, so two first reads
    // neither fail on the key nor overwrite each other.
    TeleprompterPreferences readOrCreateForUser(SqlConnection& sql, const QString& userId, Instant now) const;
    // Checks the seven settings of `preferences` before any statement runs (ArgumentError naming
    // the first bad field, in the order of the struct, with the rejected value), makes sure the
    // row exists, writes the settings stamped `now` and returns the row as stored. The owner and
    // time of `preferences` are not used.
    TeleprompterPreferences updateForUser(SqlConnection& sql, const QString& userId,
                                          const TeleprompterPreferences& preferences, Instant now) const;
};
