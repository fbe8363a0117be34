// Corvadi's main window launched for a user who signed in on an earlier launch: the secret store
// holds a refresh token, the cloud cannot be reached, and the profile's database holds the
// creator-week fixture (written by the first launch of a profile, which the benchmark does not
// count). It prints "Shell frame rendered" once the shell's first frame showing Today has been
// swapped. With --switches N it then chooses N destinations in turn and prints the time from each
// choice to its next frame, in microseconds, one per line, before it quits.
#include "app.h"
#include "core/database/app_database.h"
#include "core/platform/app_environment.h"
#include "core/router/app_router.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "core/router/shell_navigation.h"
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/dashboard_shell_controller.h"
#include "main.h"
#include "support/next_frame.h"
#include "support/seeds/seed_fixtures.h"
#include "support/signed_in_launch.h"

#include <QCommandLineParser>
#include <QCoro/QCoroSignal>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>

namespace {

// The destinations chosen in turn: every enabled one, so each switch shows another branch.
const int destinations[] = {1, 2, 3, 4, 6, 0};

AppEnvironment environmentIn(const QString& profile)
{
    const QDir root(profile);
    AppEnvironment environment;
    environment.paths = {root.filePath(QStringLiteral("documents")), root.filePath(QStringLiteral("support")),
                         root.filePath(QStringLiteral("tmp"))};
    environment.endpoints = SignedInLaunch::unreachableCloud();
    return environment;
}

QCoro::Task<> seedOnce(const QString& profile, QQmlApplicationEngine& engine)
{
    QFile marker(QDir(profile).filePath(QStringLiteral("seeded")));
    if (marker.exists()) {
        co_return;
    }
    AppBootstrap& bootstrap = AppBootstrap::of(&engine);
    co_await seed_fixtures::write(bootstrap.services().get<AppDatabase>(), seed_fixtures::creatorWeek,
                                  bootstrap.environment().clock->now());
    marker.open(QIODevice::WriteOnly);
}

QCoro::Task<> todayShown(AppRouter& router)
{
    while (!router.shell() || router.location() != QStringLiteral("/today")) {
        co_await qCoro(&router, &AppRouter::locationChanged);
    }
}

DashboardShellController& shellController(AppRouter& router)
{
    return *qobject_cast<DashboardShellController*>(router.pages()->entries().constFirst()->viewModel());
}

QCoro::Task<> switchBranches(QQuickWindow& window, AppRouter& router, int switches)
{
    DashboardShellController& controller = shellController(router);
    QTextStream out(stdout);
    QElapsedTimer clock;
    for (int index = 0; index < switches; ++index) {
        clock.start();
        controller.selectDestination(destinations[index % std::size(destinations)]);
        co_await nextFrame(window);
        out << clock.nsecsElapsed() / 1000 << '\n';
    }
    out.flush();
}

QCoro::Task<int> run(QString profile, int switches, QQmlApplicationEngine& engine,
                     std::unique_ptr<SignedInLaunch>& launch)
{
    corvadi::prepareMainWindowEngine(engine, environmentIn(profile));
    launch = std::make_unique<SignedInLaunch>(engine);
    co_await seedOnce(profile, engine);
    corvadi::loadMainWindow(engine);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    AppRouter& router = AppBootstrap::of(&engine).router();
    co_await todayShown(router);
    co_await nextFrame(*window);
    QTextStream(stdout) << "Shell frame rendered" << Qt::endl;
    if (switches > 0) {
        co_await switchBranches(*window, router, switches);
    }
    co_return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption switches(QStringLiteral("switches"), QStringLiteral("Branch switches to time."),
                                      QStringLiteral("count"), QStringLiteral("0"));
    parser.addOption(switches);
    parser.addPositionalArgument(QStringLiteral("profile"), QStringLiteral("Profile directory, kept between runs."));
    parser.process(application);
    if (parser.positionalArguments().size() != 1) {
        return 2;
    }
    const int switchCount = parser.value(switches).toInt();
    QQmlApplicationEngine engine;
    // The in-memory keychain answers on the engine's channel, so it goes before the engine.
    std::unique_ptr<SignedInLaunch> launch;
    startDetached([](QString profile, int count, QQmlApplicationEngine& into,
                     std::unique_ptr<SignedInLaunch>& keychain) -> QCoro::Task<> {
        const int status = co_await run(profile, count, into, keychain);
        if (count > 0) {
            QGuiApplication::exit(status);
        }
    }(parser.positionalArguments().constFirst(), switchCount, engine, launch));
    return QGuiApplication::exec();
}
