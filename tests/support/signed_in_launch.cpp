#include "support/signed_in_launch.h"

#include "app.h"
#include "core/database/app_database.h"
#include "core/platform/channel_messenger.h"
#include "features/auth/service/auth_secret_store.h"
#include "support/seeds/seed_fixtures.h"
#include "support/test_environment.h"

#include <QQmlApplicationEngine>

namespace {

// Port 1 of the loopback address: nobody listens there, so every request fails at once as a
// transport failure, which the restore reads as a missing network.
const QString unreachableCloud = QStringLiteral("http://127.0.0.1:1");

AppEndpoints unreachableEndpoints()
{
    return AppEndpoints::resolve(
        {
            {AppEndpoints::appEnvKey, QStringLiteral("production")},
            {AppEndpoints::authBaseUrlKey, unreachableCloud},
            {AppEndpoints::authIssuerKey, unreachableCloud + QStringLiteral("/api/auth")},
            {AppEndpoints::apiBaseUrlKey, unreachableCloud},
            {AppEndpoints::oauthClientIdKey, QStringLiteral("corvadi-desktop")},
            {AppEndpoints::oauthRedirectUriKey, AppEndpoints::redirectUri},
        },
        KnownUrlSets::forTesting(unreachableCloud, unreachableCloud));
}

} // namespace

SignedInLaunch::SignedInLaunch(TestProfile& profile) : profile_(profile)
{
    profile_.setEndpoints(unreachableEndpoints());
}

SignedInLaunch::~SignedInLaunch() = default;

QCoro::Task<> SignedInLaunch::prepare(QQmlApplicationEngine& engine, QString seed)
{
    keychain_ = std::make_unique<MemorySecretStore>(ChannelMessenger::of(engine));
    keychain_->put(AuthSecretStore::serviceFor(AppEnv::production), AuthSecretStore::refreshTokenKey,
                   QStringLiteral("seeded-refresh-token"));
    const AppDatabase& database = AppBootstrap::of(&engine).services().get<AppDatabase>();
    co_await seed_fixtures::write(database, std::move(seed), profile_.clock()->now());
}
