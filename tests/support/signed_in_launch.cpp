/*
 * Prepares the two halves of an offline launch: endpoints on a dead loopback port, and a keychain
 * filled for the seed's user. The database is not written here, so the caller must seed it with
 * the same fixture name. An unknown name throws out of the constructor.
 */
#include "support/signed_in_launch.h"

#include "core/platform/channel_messenger.h"
#include "features/ai/service/ai_provider_secret_service.h"
#include "features/auth/service/auth_secret_store.h"
#include "features/integrations/service/secret_store.h"
#include "support/seeds/seed_fixtures.h"

#include <QQmlApplicationEngine>

AppEndpoints SignedInLaunch::unreachableCloud()
{
    // Port 1 of the loopback address: nobody listens there.
    const QString cloud = QStringLiteral("http://127.0.0.1:1");
    return AppEndpoints::resolve(
        {
            {AppEndpoints::appEnvKey, QStringLiteral("production")},
            {AppEndpoints::authBaseUrlKey, cloud},
            {AppEndpoints::authIssuerKey, cloud + QStringLiteral("/api/auth")},
            {AppEndpoints::apiBaseUrlKey, cloud},
            {AppEndpoints::oauthClientIdKey, QStringLiteral("corvadi-desktop")},
            {AppEndpoints::oauthRedirectUriKey, AppEndpoints::redirectUri},
        },
        KnownUrlSets::forTesting(cloud, cloud));
}

SignedInLaunch::SignedInLaunch(QQmlApplicationEngine& engine, const QString& seed)
    : keychain_(ChannelMessenger::of(engine))
{
    // The token is filed under the production service because unreachableCloud() resolves to
    // production; change one and the other must follow.
    keychain_.put(AuthSecretStore::serviceFor(AppEnv::production), AuthSecretStore::refreshTokenKey,
                  QStringLiteral("seeded-refresh-token"));
    const QString userId = seed_fixtures::userOf(seed).id;
    for (const seed_fixtures::SeededApiKey& apiKey : seed_fixtures::apiKeysOf(seed)) {
        // Each account name combines the user's id with the provider's configId, so both must
        // equal those in the seeded records.
        keychain_.put(PlatformSecretStore::service, AiProviderSecretService::accountFor(userId, apiKey.configId), apiKey.key);
    }
}
