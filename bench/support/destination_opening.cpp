/*
 * Times the way from choosing a destination to a frame with rows in its list, and a bare refresh
 * of the same view model to compare it with. Both timed runs go back to Today before their timer
 * starts, so the way back is not counted. The window has to be opened first, because the shell and
 * the services are looked up through the engine that opening prepares.
 */
#include "support/destination_opening.h"

#include "app.h"
#include "core/router/app_router.h"
#include "features/dashboard/provider/today_view_model.h"
#include "support/seeds/seed_fixtures.h"
#include "core/view_model/user_data_view_model.h"
#include "features/dashboard/presentation/dashboard_shell_controller.h"
#include "support/next_frame.h"
#include "support/signed_in_main_window.h"
#include "support/statistics.h"

#include <QCoro/QCoroSignal>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>

#include <stdexcept>

namespace destination_opening {

namespace {

constexpr int maxFramesToRows = 600;

QCoro::Task<> showToday(Shell& main)
{
    return signed_in_main_window::showToday(main.window, main.shell, main.today);
}

// The reload that choosing a destination starts. The content board's starts only after a sync
// pass, so it may not be running yet when the choice returns, while the rows of the last visit
// already show.
QCoro::Task<> reloadEnded(const ViewModel& viewModel)
{
    // `loaded` returns at once when nothing is loading, so without this loop a reload that has not
    // begun would pass for one that has ended.
    while (!viewModel.isLoading()) {
        co_await qCoro(&viewModel, &ViewModel::changed);
    }
    co_await signed_in_main_window::loaded(viewModel);
}

QCoro::Task<double> timedOpen(Shell& main, const Destination& destination)
{
    co_await showToday(main);
    QElapsedTimer timer;
    timer.start();
    co_await show(main, destination);
    co_return bench::millisecondsSince(timer);
}

QCoro::Task<double> timedReload(Shell& main, const Destination& destination)
{
    co_await showToday(main);
    QElapsedTimer timer;
    timer.start();
    co_await destination.viewModel.refresh();
    co_return bench::millisecondsSince(timer);
}

} // namespace

BusyWorkspaceWindow::BusyWorkspaceWindow() = default;
BusyWorkspaceWindow::~BusyWorkspaceWindow() = default;

QCoro::Task<> BusyWorkspaceWindow::open()
{
    window_ = co_await signed_in_main_window::open(engine_, profile_.path(), seed_fixtures::busyWorkspace, launch_);
    window_->resize(1300, 900);
    co_await signed_in_main_window::todayShown(AppBootstrap::of(&engine_).router());
    co_await signed_in_main_window::todayLoaded(services().get<TodayViewModel>());
}

Shell BusyWorkspaceWindow::shell()
{
    return {*window_, signed_in_main_window::shellController(AppBootstrap::of(&engine_).router()),
            services().get<TodayViewModel>()};
}

ServiceRegistry& BusyWorkspaceWindow::services()
{
    return AppBootstrap::of(&engine_).services();
}

int listedRows(const Shell& main, const Destination& destination)
{
    const QQuickItem* list = signed_in_main_window::shownItem(main.window, destination.listName);
    // The count is read by property name, so an item without such a property gives 0, the same as
    // an empty list.
    return list ? list->property("count").toInt() : 0;
}

QCoro::Task<> show(Shell& main, const Destination& destination)
{
    main.shell.selectDestination(destination.index);
    co_await reloadEnded(destination.viewModel);
    // The page of the first open is made while the reload runs, and may take frames of its own.
    for (int frame = 0; frame < maxFramesToRows; ++frame) {
        // The frame is awaited before the rows are counted, so even a list still filled from an
        // earlier visit costs one frame after the reload.
        co_await nextFrame(main.window);
        if (listedRows(main, destination) > 0) {
            co_return;
        }
    }
    // A list that stays empty ends here after 600 frames instead of keeping the benchmark waiting
    // forever.
    throw std::runtime_error(destination.listName.toStdString() + " shows no rows");
}

QCoro::Task<Figures> measure(Shell& main, const Destination& destination, int rounds)
{
    Figures figures;
    // Timed apart from the pairs, so the cost of creating the page stays out of their ratios.
    figures.first = co_await timedOpen(main, destination);
    // The reload is the baseline: a reload of 20 ms and an open of 30 ms give a ratio of 1.5.
    figures.rounds = co_await bench::timePairs(
        rounds, [&main, &destination] { return timedReload(main, destination); },
        [&main, &destination] { return timedOpen(main, destination); });
    co_return figures;
}

} // namespace destination_opening
