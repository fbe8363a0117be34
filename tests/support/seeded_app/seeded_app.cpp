// Corvadi for trying the app without a cloud: signed in offline with a seed fixture, in a throwaway
// profile that goes with the window. The application and the host's main window are the real ones
// (the bootstrap, the pages, the floating teleprompter, the URL opener, the system clock); only the
// keychain (in memory, holding a refresh token) and the cloud (out of reach) stand in for the
// outside world. It never touches the user's keychain, database or settings.
//
//   seeded_app --seed creator-week
#include "core/config/app_endpoints.h"
#include "core/database/app_database.h"
#include "core/platform/app_environment.h"
#include "core/platform/clock.h"
#include "core/utils/detached_task.h"
#include "features/auth/service/auth_secret_store.h"
#include "host/keychain_backend.h"
#include "host/main_engine_window.h"
#include "host/memory_keychain.h"
#include "host/panel_geometry_store.h"
#include "main.h"
#include "support/seeds/seed_fixtures.h"
#include "support/signed_in_launch.h"
#include "support/test_environment.h"

#include <QCommandLineParser>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTextStream>

#include <exception>
#include <memory>
#include <optional>

namespace {

// The seed fixture named by --seed; none, once the known names are printed, when the arguments
// name none (a missing name included, the likeliest slip).
std::optional<QString> chosenSeed(const QGuiApplication& application)
{
    QCommandLineParser parser;
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed fixture."), QStringLiteral("fixture"));
    parser.addOption(seed);
    const bool parsed = parser.parse(application.arguments());
    if (parsed && seed_fixtures::names().contains(parser.value(seed))) {
        return parser.value(seed);
    }
    QTextStream error(stderr);
    if (!parsed) {
        error << parser.errorText() << '\n';
    }
    error << "--seed takes one of the seed fixtures: " << seed_fixtures::names().join(QStringLiteral(", ")) << '\n';
    return std::nullopt;
}

// A keychain that holds the refresh token of a sign-in on an earlier launch: with the cloud out of
// reach, the restore then signs the seed's user in offline.
std::unique_ptr<KeychainBackend> keychainAfterSignIn()
{
    auto keychain = std::make_unique<MemoryKeychain>();
    keychain->items.insert({AuthSecretStore::serviceFor(AppEnv::production), AuthSecretStore::refreshTokenKey},
                           QStringLiteral("seeded-refresh-token"));
    return keychain;
}

// The seed goes into the profile's database before the window opens, so that the restore after its
// first frame finds the seed's user. Like the host, it ends the application when no window opens.
QCoro::Task<> seedAndOpen(MainEngineWindow& mainWindow, AppEnvironment environment, QString seed)
{
    const std::unique_ptr<AppDatabase> database =
        AppDatabase::openDefault(environment.paths, environment.databaseWorker);
    try {
        co_await seed_fixtures::write(*database, seed, environment.clock->now());
    } catch (const std::exception& failure) {
        QTextStream(stderr) << "the seed fixture could not be written: " << failure.what() << '\n';
        QGuiApplication::exit(1);
        co_return;
    }
    database->close();
    if (!mainWindow.start()) {
        QGuiApplication::exit(1);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const std::optional<QString> seed = chosenSeed(application);
    if (!seed) {
        return 2;
    }
    TestProfile profile;
    profile.setEndpoints(SignedInLaunch::unreachableCloud());
    AppEnvironment environment = profile.environment();
    // A person uses this window, so time runs: notices fade and the foreground sync ticks.
    environment.clock = std::make_shared<SystemClock>();
    // It goes before the profile, whose folder holds the database and the panel's geometry.
    MainEngineWindow mainWindow(
        [environment](QQmlApplicationEngine& engine) { corvadi::runMainWindow(engine, environment); },
        keychainAfterSignIn(), nullptr,
        std::make_unique<SettingsPanelGeometryStore>(
            QDir(profile.paths().applicationSupport).filePath(QStringLiteral("teleprompter_panel.ini"))));
    startDetached(seedAndOpen(mainWindow, environment, *seed));
    // The application quits when its window closes.
    return QGuiApplication::exec();
}
