/*
 * Keeps one refresh token in the host's secret store by forwarding reads, writes and removals
 * under a single key to the client, with the service name chosen per environment.
 */
#include "features/auth/service/auth_secret_store.h"

QString AuthSecretStore::serviceFor(AppEnv env)
{
    switch (env) {
    case AppEnv::production:
        return QStringLiteral("com.quenlor.corvadi.auth");
    case AppEnv::preview:
        return QStringLiteral("com.quenlor.corvadi.auth.preview");
    case AppEnv::unconfigured:
        break;
    }
    // Reached for the unconfigured environment, so such a build does not share an entry with
    // production or preview.
    return QStringLiteral("com.quenlor.corvadi.auth.unconfigured");
}

AuthSecretStore::AuthSecretStore(ChannelMessenger& messenger, QString service)
    : client_(messenger, std::move(service))
{
}

QCoro::Task<std::optional<QString>> AuthSecretStore::readRefreshToken()
{
    std::optional<QString> stored = co_await client_.read(refreshTokenKey);
    // Callers need to test for absence alone, as an empty stored string counts as none.
    if (stored && stored->isEmpty()) {
        stored.reset();
    }
    co_return stored;
}

QCoro::Task<> AuthSecretStore::writeRefreshToken(const QString& token)
{
    return client_.write(refreshTokenKey, token);
}

QCoro::Task<> AuthSecretStore::deleteRefreshToken()
{
    return client_.remove(refreshTokenKey);
}
