#pragma once

#include "core/platform/secret_store_client.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class ChannelMessenger;

// Where the application keeps a secret outside the database. Every call asks the keychain afresh
// (nothing is cached), and failures reach the caller unchanged.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The stored secret as it was written; none when nothing is stored under `key`.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Replaces any earlier secret under `key`; completes once it is stored.
    [[nodiscard]] virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Completes once nothing is stored under `key`, also when nothing was.
    [[nodiscard]] virtual QCoro::Task<> remove(QString key) = 0;
};

// The platform keychain through the host's secret-store channel, always under the service
// "com.quenlor.corvadi.secrets" (the refresh token of sign-in lives under services of its own).
// Keys and values pass unchanged: the caller trims and checks them, and the host refuses an empty
// key with "invalid_arguments".
class PlatformSecretStore final : public SecretStore {
public:
    static inline const QString service = QStringLiteral("com.quenlor.corvadi.secrets");

    explicit PlatformSecretStore(ChannelMessenger& messenger);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    SecretStoreClient client_;
};
