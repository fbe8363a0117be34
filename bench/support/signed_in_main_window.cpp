/*
 * Brings up the main window over a seeded profile and gives benchmarks points to wait for: the
 * route, the end of a load, a rendered frame. Opening prepares the engine, sets up the launch,
 * seeds the database and only then loads the window. The waits test the current state before they
 * listen for a signal, so a state reached earlier does not leave them hanging. The item lookups
 * walk the window's item tree anew on each call and keep nothing.
 */
#include "support/signed_in_main_window.h"

#include "app.h"
#include "core/database/app_database.h"
#include "core/platform/app_environment.h"
#include "core/platform/frame_scheduler.h"
#include "core/router/app_router.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "core/utils/completer.h"
#include "core/view_model/view_model.h"
#include "features/dashboard/presentation/dashboard_shell_controller.h"
#include "features/dashboard/provider/today_view_model.h"
#include "main.h"
#include "support/next_frame.h"
#include "support/seeds/seed_fixtures.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <stdexcept>

namespace signed_in_main_window {

namespace {

AppEnvironment environmentIn(const QString& profile)
{
    const QDir root(profile);
    AppEnvironment environment;
    environment.paths = {root.filePath(QStringLiteral("documents")), root.filePath(QStringLiteral("support")),
                         root.filePath(QStringLiteral("tmp"))};
    environment.endpoints = SignedInLaunch::unreachableCloud();
    return environment;
}

QCoro::Task<> seedOnce(const QString& profile, QString seed, QQmlApplicationEngine& engine)
{
    QFile marker(QDir(profile).filePath(QStringLiteral("seeded")));
    // The marker records only that seeding took place, not which seed, so a profile keeps its
    // first fixture even when a later launch names another.
    if (marker.exists()) {
        co_return;
    }
    AppBootstrap& bootstrap = AppBootstrap::of(&engine);
    co_await seed_fixtures::write(bootstrap.services().get<AppDatabase>(), seed,
                                  bootstrap.environment().clock->now());
    // Created only after the write has ended: if the write throws, no marker is left and the next
    // launch seeds again.
    marker.open(QIODevice::WriteOnly);
}

QQuickItem* findShown(QQuickItem* root, const QString& objectName)
{
    // An item's visibility includes that of its parents, so a match on a hidden page is passed
    // over and the search goes on. A parent is tested before its children, and the first match
    // wins.
    if (root->objectName() == objectName && root->isVisible()) {
        return root;
    }
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findShown(child, objectName)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

QCoro::Task<QQuickWindow*> open(QQmlApplicationEngine& engine, QString profile, QString seed,
                                std::unique_ptr<SignedInLaunch>& launch)
{
    corvadi::prepareMainWindowEngine(engine, environmentIn(profile));
    launch = std::make_unique<SignedInLaunch>(engine, seed);
    // Seeding comes before the window loads, so the window's pages find the rows already in the
    // database.
    co_await seedOnce(profile, seed, engine);
    corvadi::loadMainWindow(engine);
    co_return qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
}

QCoro::Task<> todayShown(AppRouter& router)
{
    while (!router.shell() || router.location() != QStringLiteral("/today")) {
        co_await qCoro(&router, &AppRouter::locationChanged);
    }
}

namespace {

bool hasLoaded(const TodayViewModel& today)
{
    // Not loading is also the state before the first load begins, so tasks or an error must be
    // there as well. An overview without tasks and without an error does not count as loaded.
    return !today.isLoading() && (!today.overview().tasks().isEmpty() || today.hasError());
}

} // namespace

QCoro::Task<> todayLoaded(const TodayViewModel& today)
{
    while (!hasLoaded(today)) {
        co_await qCoro(&today, &TodayViewModel::changed);
    }
}

QCoro::Task<> firstFrameAfterTodayLoaded(QQuickWindow& window, const TodayViewModel& today)
{
    // The frame is asked for from the notification itself: a coroutine resumed after it may come
    // back only once the window has rendered that frame, and would then wait for the one after.
    WindowFrameScheduler frames;
    frames.attach(window);
    Completer<bool> swapped;
    QObject context;
    bool asked = false;
    const auto askOnceLoaded = [&] {
        // The view model may signal more changes before the frame arrives; the flag keeps the
        // request to a single one.
        if (!asked && hasLoaded(today)) {
            asked = true;
            frames.afterNextFrame(context, [&swapped] { swapped.complete(true); });
            // A window with nothing to redraw renders no frame by itself, so one is requested.
            window.update();
        }
    };
    QObject::connect(&today, &TodayViewModel::changed, &context, askOnceLoaded);
    // Covers a load that ended before the connection was made, for which no further signal need
    // come.
    askOnceLoaded();
    co_await swapped.wait();
}

DashboardShellController& shellController(AppRouter& router)
{
    // The shell's controller is taken from the router's first page entry, and the cast is not
    // checked, so call this only once the shell is up, as after `todayShown`.
    return *qobject_cast<DashboardShellController*>(router.pages()->entries().constFirst()->controller());
}

QQuickItem* shownItem(const QQuickWindow& window, const QString& objectName)
{
    return findShown(window.contentItem(), objectName);
}

QQuickItem& requiredItem(const QQuickWindow& window, const QString& objectName)
{
    QQuickItem* found = shownItem(window, objectName);
    if (!found) {
        throw std::runtime_error(objectName.toStdString() + " is not shown");
    }
    return *found;
}

QCoro::Task<> showToday(QQuickWindow& window, DashboardShellController& shell, const TodayViewModel& today)
{
    // The shell's first destination.
    shell.selectDestination(0);
    co_await loaded(today);
    co_await nextFrame(window);
}

QCoro::Task<> loaded(const ViewModel& viewModel)
{
    // The signal tells only that something changed, so the loading state is tested again after
    // each one.
    while (viewModel.isLoading()) {
        co_await qCoro(&viewModel, &ViewModel::changed);
    }
}

} // namespace signed_in_main_window
