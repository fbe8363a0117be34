#pragma once

#include "core/database/app_database.h"
#include "features/ai/model/ai_provider_config.h"
#include "features/ai/repository/session_ai_provider_config_repository.h"
#include "features/auth/memory_user_repository.h"
#include "features/auth/provider/user_session.h"
#include "support/coroutine_runner.h"
#include "support/database_test_support.h"
#include "support/fake_clock.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string_view>

// The configuration repository over a fresh database holding two users, a session over an
// in-memory user store and a fake clock that stands between two whole seconds (the table keeps
// seconds, ids keep microseconds); the first user is signed in.
struct AiProviderConfigFixture {
    static inline const QString userId = QStringLiteral("user-a");
    static inline const QString otherUserId = QStringLiteral("user-b");

    AiProviderConfigFixture();

    void signIn(const QString& id = userId);
    void signOut();
    // Raw SQL, for rows and failures the repository would never make.
    void execute(const QString& sql);
    QStringList rows(std::string_view query);
    // Every configuration row as "name|enabled|default|updated_at", by name.
    QStringList configRows();
    // Runs one data source call inside a write job.
    template <typename Function>
    auto write(Function function)
    {
        return writeNow(*database, std::move(function));
    }

    TestDatabaseFolder folder;
    std::unique_ptr<AppDatabase> database = folder.open();
    FakeClock clock;
    MemoryUserRepository users;
    UserSession session{users};
    SessionAiProviderConfigRepository repository{session, *database, clock};
};

// A draft that every check accepts unless a test changes it.
AiProviderDraft draftNamed(const QString& name, bool isDefault = false, bool enabled = true);

// Every field as one line, so a comparison shows which one differs.
QString textOf(const AiProviderConfig& config);

// "ArgumentError: <message>" or "StateError: <message>" for what `call` throws, "<nothing thrown>"
// when it returns; anything else passes through.
QString failureOf(const std::function<void()>& call);
