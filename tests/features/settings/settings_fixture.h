#pragma once

#include "core/database/app_database.h"
#include "features/auth/memory_user_repository.h"
#include "features/auth/provider/user_session.h"
#include "features/settings/repository/session_settings_repository.h"
#include "support/database_test_support.h"
#include "support/fake_clock.h"

#include <QStringList>

#include <memory>
#include <string_view>

// The settings repository over a fresh database that holds two users, a session over an in-memory
// user store and a fake clock; the first user is signed in.
struct SettingsFixture {
    static inline const QString userId = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001");
    static inline const QString otherUserId = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000002");

    SettingsFixture();

    void signIn(const QString& id = userId);
    void signOut();
    // Raw SQL, for rows the repository would never write.
    void execute(const QString& sql);
    QStringList rows(std::string_view query);

    TestDatabaseFolder folder;
    std::unique_ptr<AppDatabase> database = folder.open();
    FakeClock clock;
    MemoryUserRepository users;
    UserSession session{users};
    SessionSettingsRepository repository{session, *database, clock};
};

// The settings as "theme|week start|type|platforms|duration|language|stage|start page|instructions",
// enumerations by their stored names.
QString textOf(const UserSettings& settings);
