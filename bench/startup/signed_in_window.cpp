// Corvadi's main window launched for a user who signed in on an earlier launch: the secret store
// holds a refresh token, the cloud cannot be reached, and the profile's database holds a seed
// fixture, creator-week unless --seed names another (written by the first launch of a profile,
// which the benchmark does not count). It prints "Shell frame rendered" once the shell's first
// frame showing Today has been swapped, then "Today data frame rendered" once the first frame
// after the Today view model's first load has. With --switches N it then chooses N destinations in
// turn and prints the time from each choice to its next frame, in microseconds, one per line,
// before it quits.
#include "app.h"
#include "core/platform/process_heap.h"
#include "core/router/app_router.h"
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/dashboard_shell_controller.h"
#include "features/dashboard/provider/today_view_model.h"
#include "main.h"
#include "support/next_frame.h"
#include "support/seeds/seed_fixtures.h"
#include "support/signed_in_main_window.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>

#include <thread>

namespace {

// The destinations chosen in turn: every enabled one, so each switch shows another branch.
const int destinations[] = {1, 2, 3, 4, 6, 0};

QCoro::Task<> switchBranches(QQuickWindow& window, AppRouter& router, int switches)
{
    DashboardShellController& controller = signed_in_main_window::shellController(router);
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

struct Options {
    QString profile;
    QString seed;
    int switches = 0;
};

QCoro::Task<int> run(Options options, QQmlApplicationEngine& engine, std::unique_ptr<SignedInLaunch>& launch)
{
    QQuickWindow* window = co_await signed_in_main_window::open(engine, options.profile, options.seed, launch);
    AppRouter& router = AppBootstrap::of(&engine).router();
    co_await signed_in_main_window::todayShown(router);
    co_await nextFrame(*window);
    QTextStream(stdout) << "Shell frame rendered" << Qt::endl;
    co_await signed_in_main_window::firstFrameAfterTodayLoaded(
        *window, AppBootstrap::of(&engine).services().get<TodayViewModel>());
    QTextStream(stdout) << "Today data frame rendered" << Qt::endl;
    if (options.switches > 0) {
        co_await switchBranches(*window, router, options.switches);
    }
    co_return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // As the app itself launches: its heap settings first, and fonts ready before the first text
    // layout.
    configureProcessHeap();
    QGuiApplication application(argc, argv);
    const std::jthread fontDatabaseWarmUp(&corvadi::warmUpFonts);
    QCommandLineParser parser;
    const QCommandLineOption switches(QStringLiteral("switches"), QStringLiteral("Branch switches to time."),
                                      QStringLiteral("count"), QStringLiteral("0"));
    parser.addOption(switches);
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed fixture of the profile."),
                                  QStringLiteral("name"), seed_fixtures::creatorWeek);
    parser.addOption(seed);
    parser.addPositionalArgument(QStringLiteral("profile"), QStringLiteral("Profile directory, kept between runs."));
    parser.process(application);
    if (parser.positionalArguments().size() != 1) {
        return 2;
    }
    const Options options{parser.positionalArguments().constFirst(), parser.value(seed),
                          parser.value(switches).toInt()};
    QQmlApplicationEngine engine;
    // The in-memory keychain answers on the engine's channel, so it goes before the engine.
    std::unique_ptr<SignedInLaunch> launch;
    startDetached([](Options given, QQmlApplicationEngine& into, std::unique_ptr<SignedInLaunch>& keychain) -> QCoro::Task<> {
        const int status = co_await run(given, into, keychain);
        if (given.switches > 0) {
            QGuiApplication::exit(status);
        }
    }(options, engine, launch));
    return QGuiApplication::exec();
}
