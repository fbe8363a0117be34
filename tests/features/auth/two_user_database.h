#pragma once

#include "core/database/app_database.h"
#include "core/utils/instant.h"
#include "features/auth/memory_user_repository.h"
#include "features/auth/provider/user_session.h"
#include "support/database_test_support.h"
#include "support/fake_clock.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>

// A fresh database holding two users, a session over an in-memory user store and a fake clock
// starting at `start`; the first user is signed in. What a repository of per-user data is tested
// over.
struct TwoUserDatabase {
    TwoUserDatabase(const QString& firstUserId, const QString& secondUserId, Instant start);

    void signIn(const QString& id);
    void signOut();
    // Raw SQL, for rows and failures a repository would never make.
    void execute(const QString& sql);
    QStringList rows(std::string_view query);

    TestDatabaseFolder folder;
    std::unique_ptr<AppDatabase> database = folder.open();
    FakeClock clock;
    MemoryUserRepository users;
    UserSession session{users};
};
