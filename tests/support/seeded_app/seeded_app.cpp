// Corvadi's main window for trying the app without a cloud: signed in offline with a seed fixture,
// in a throwaway profile that goes with the window. The application is the real one (its bootstrap,
// its pages, the system clock); the secret store (in memory, holding a refresh token) and the cloud
// (out of reach) stand in for the outside world. The host's plug-ins are not loaded, so the floating
// teleprompter and links opened outside the app are refused.
//
//   seeded_app --seed creator-week
#include "app.h"
#include "core/database/app_database.h"
#include "core/platform/app_environment.h"
#include "core/platform/clock.h"
#include "core/utils/detached_task.h"
#include "main.h"
#include "support/seeds/seed_fixtures.h"
#include "support/signed_in_launch.h"
#include "support/test_environment.h"

#include <QCommandLineParser>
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

// The seed goes in before the window loads, so that the restore after its first frame finds the
// seed's user. Like the host, it ends the application when no window opens.
QCoro::Task<> openSeededWindow(QQmlApplicationEngine& engine, AppEnvironment environment, QString seed,
                              std::optional<SignedInLaunch>& launch)
{
    const Instant now = environment.clock->now();
    corvadi::prepareMainWindowEngine(engine, std::move(environment));
    launch.emplace(engine);
    try {
        co_await seed_fixtures::write(AppBootstrap::of(&engine).services().get<AppDatabase>(), seed, now);
    } catch (const std::exception& error) {
        QTextStream(stderr) << "the seed fixture could not be written: " << error.what() << '\n';
        QGuiApplication::exit(1);
        co_return;
    }
    corvadi::loadMainWindow(engine);
    if (engine.rootObjects().isEmpty()) {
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
    QQmlApplicationEngine engine;
    // It answers the engine's secret-store channel, so it goes before the engine.
    std::optional<SignedInLaunch> launch;
    startDetached(openSeededWindow(engine, std::move(environment), *seed, launch));
    // The application quits when its window closes; the engine, then the profile, go after it.
    return QGuiApplication::exec();
}
