#pragma once

#include "features/ai/model/ai_provider_config.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class SecretStore;
class UserSession;

// The API key of each AI provider configuration, kept in the secret store (never in the database)
// under the account "ostrel/<user id>/<configuration id>/api_key", so keys are per device and per
// user. Every call builds the account from the user signed in at that moment and, without one,
// fails with StateError(UserSession::noCurrentUserMessage) before the store is asked. The store's
// failures reach the caller unchanged. A key is never logged or put into a failure: callers show
// at most its last four characters.
class AiProviderSecretService {
public:
    static inline const QString emptyKeyMessage = QStringLiteral("API Key cannot be empty.");
    static inline const QString malformedKeyMessage =
        QStringLiteral("API Key must not contain spaces or control characters.");

    AiProviderSecretService(UserSession& session, SecretStore& store) : session_(session), store_(store) {}

    // The store's account of that user's key of that configuration.
    static QString accountFor(const QString& userId, const QString& configId);

    // The key as the store gives it (untrimmed), or none.
    [[nodiscard]] QCoro::Task<std::optional<QString>> readApiKey(QString configId);
    // Missing for no key or an empty one.
    [[nodiscard]] QCoro::Task<AiSecretStatus> status(QString configId);
    // Stores the trimmed key over any earlier one. Nothing left after trimming, or white space or a
    // control character inside, fails with ArgumentError("apiKey", ...) and stores nothing.
    [[nodiscard]] QCoro::Task<> saveApiKey(QString configId, QString key);
    // Completes also when no key was stored.
    [[nodiscard]] QCoro::Task<> clearApiKey(QString configId);
    // One key after the other, in the given order; the first failure ends it and reaches the
    // caller, and the keys of the ids after it stay stored.
    [[nodiscard]] QCoro::Task<> clearAll(QStringList configIds);

private:
    QString accountOf(const QString& configId) const;

    UserSession& session_;
    SecretStore& store_;
};
