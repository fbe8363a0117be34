/*
 * Finishes the wiring of the sign-in objects and gives tests direct access to the stored refresh
 * token.
 */
#include "auth_fixture.h"

// `cloud` is declared before `endpoints`, so its addresses are ready as the default.
AuthFixture::AuthFixture(std::optional<AppEndpoints> endpointsInForce)
    : endpoints(endpointsInForce.value_or(cloud.endpoints()))
{
    auto openInBrowser = [this](const QUrl& url) -> QCoro::Task<bool> { co_return browser.openUrl(url); };
    // Built last; `api` refers to it only inside callbacks.
    repository = std::make_unique<AuthRepository>(endpoints, remote, secrets, api, openInBrowser, deepLinks, clock);
}

std::optional<QString> AuthFixture::storedRefreshToken() const
{
    return keychain.value(secrets.service(), AuthSecretStore::refreshTokenKey);
}

void AuthFixture::storeRefreshToken(const QString& token)
{
    keychain.put(secrets.service(), AuthSecretStore::refreshTokenKey, token);
}

QString AuthFixture::signedInEarlier()
{
    const QString token = cloud.issueRefreshToken();
    storeRefreshToken(token);
    return token;
}
