#pragma once

#include "features/ai/model/ai_provider_config.h"
#include "features/ai/repository/session_ai_provider_config_repository.h"
#include "features/auth/two_user_database.h"
#include "support/coroutine_runner.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string_view>

// The configuration repository over a fresh database holding two users, the first signed in, with
// a fake clock that stands between two whole seconds (the table keeps seconds, ids keep
// microseconds).
struct AiProviderConfigFixture : TwoUserDatabase {
    static inline const QString userId = QStringLiteral("user-a");
    static inline const QString otherUserId = QStringLiteral("user-b");

    AiProviderConfigFixture();

    // Every configuration row as "name|enabled|default|updated_at", by name.
    QStringList configRows();
    // Runs one data source call inside a write job.
    template <typename Function>
    auto write(Function function)
    {
        return writeNow(*database, std::move(function));
    }

    SessionAiProviderConfigRepository repository{session, *database, clock};
};

// A draft that every check accepts unless a test changes it.
AiProviderDraft draftNamed(const QString& name, bool isDefault = false, bool enabled = true);

// Every field as one line, so a comparison shows which one differs.
QString textOf(const AiProviderConfig& config);

// "ArgumentError: <message>" or "StateError: <message>" for what `call` throws, "<nothing thrown>"
// when it returns; anything else passes through.
QString failureOf(const std::function<void()>& call);
