#pragma once

#include "core/config/app_endpoints.h"
#include "core/platform/secret_store_client.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The sign-in refresh token, kept in the keychain under "oauth.refresh_token" in the keychain
// service of the build's environment, through the host's secret-store channel. Channel errors
// ("keychain_error", not implemented) reach the caller unchanged. It never logs or caches the
// token.
class AuthSecretStore {
public:
    static inline const QString& channelName = SecretStoreClient::channelName;
    static inline const QString refreshTokenKey = QStringLiteral("oauth.refresh_token");

    // "com.quenlor.corvadi.auth", with ".preview" or ".unconfigured" for those environments.
    static QString serviceFor(AppEnv env);

    AuthSecretStore(ChannelMessenger& messenger, QString service);

    const QString& service() const { return client_.service(); }

    // None when the host has none, or answers with an empty string or anything but a string.
    [[nodiscard]] QCoro::Task<std::optional<QString>> readRefreshToken();
    [[nodiscard]] QCoro::Task<> writeRefreshToken(const QString& token);
    [[nodiscard]] QCoro::Task<> deleteRefreshToken();

private:
    SecretStoreClient client_;
};
