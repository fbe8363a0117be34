#pragma once

#include "features/auth/two_user_database.h"
#include "features/settings/repository/session_settings_repository.h"

#include <QString>

// The settings repository over a fresh database that holds two users, the first signed in.
struct SettingsFixture : TwoUserDatabase {
    static inline const QString userId = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001");
    static inline const QString otherUserId = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000002");

    SettingsFixture();

    SessionSettingsRepository repository{session, *database, clock};
};

// The settings as "theme|week start|type|platforms|duration|language|stage|start page|instructions",
// enumerations by their stored names.
QString textOf(const UserSettings& settings);
