// The tasks page in Corvadi's signed-in main window (offscreen, 1300 x 900) over the busy workspace:
// 10,000 tasks and 200 projects. Three measures, in one run:
// - opening the page: choosing its destination while Today shows, to the first frame showing rows
//   after the reload that the choice starts, against `TasksViewModel.refresh` alone (Today showing),
//   the two alternating; the first open, which also creates the page, on its own;
// - scrolling the longest list (later days, about 3,700 tasks) from top to bottom at a steady 60 px a
//   frame: the time of each frame, from the scroll step to its swap (median, 99th percentile, worst);
// - changing the filter (today, later, completed in turn) to the next frame.
#include "app.h"
#include "core/router/app_router.h"
#include "database/database_bench.h"
#include "features/dashboard/presentation/dashboard_shell_controller.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/tasks/presentation/tasks_page_controller.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "support/alternating_rounds.h"
#include "support/next_frame.h"
#include "support/seeds/seed_fixtures.h"
#include "support/signed_in_main_window.h"
#include "support/statistics.h"

#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr int rounds = 15;
constexpr int filterChanges = 300;
constexpr double scrollStep = 60;
constexpr int maxFramesToRows = 600;
// The shell's destination of the tasks page.
constexpr int tasksDestination = 2;

struct Window {
    QQuickWindow& window;
    DashboardShellController& shell;
    TodayViewModel& today;
    TasksViewModel& tasks;

    QQuickItem& item(const QString& objectName) const
    {
        return signed_in_main_window::requiredItem(window, objectName);
    }

    // None while the page is not shown yet.
    int listedRows() const
    {
        const QQuickItem* list = signed_in_main_window::shownItem(window, QStringLiteral("taskList"));
        return list ? list->property("count").toInt() : 0;
    }
};

QCoro::Task<> showToday(Window& main)
{
    return signed_in_main_window::showToday(main.window, main.shell, main.today);
}

// Chooses the tasks destination and resumes after the first frame with rows after its reload.
QCoro::Task<> showTasks(Window& main)
{
    main.shell.selectDestination(tasksDestination);
    co_await signed_in_main_window::loaded(main.tasks);
    // The page of the first open is made while the reload runs, and may take frames of its own.
    for (int frame = 0; frame < maxFramesToRows; ++frame) {
        co_await nextFrame(main.window);
        if (main.listedRows() > 0) {
            co_return;
        }
    }
    throw std::runtime_error("the tasks page shows no rows");
}

QCoro::Task<double> timedOpen(Window& main)
{
    co_await showToday(main);
    QElapsedTimer timer;
    timer.start();
    co_await showTasks(main);
    co_return bench::millisecondsSince(timer);
}

QCoro::Task<double> timedReload(Window& main)
{
    co_await showToday(main);
    QElapsedTimer timer;
    timer.start();
    co_await main.tasks.refresh();
    co_return bench::millisecondsSince(timer);
}

struct Opening {
    double first = 0;
    // The reload alone against the open.
    bench::PairedTimes rounds;
};

QCoro::Task<Opening> measureOpening(Window& main)
{
    Opening figures;
    figures.first = co_await timedOpen(main);
    figures.rounds =
        co_await bench::timePairs(rounds, [&main] { return timedReload(main); }, [&main] { return timedOpen(main); });
    co_return figures;
}

TasksPageController& pageController(const Window& main)
{
    auto* controller = qvariant_cast<TasksPageController*>(main.item(QStringLiteral("tasksPage")).property("controller"));
    if (!controller) {
        throw std::runtime_error("the tasks page has no controller");
    }
    return *controller;
}

// Each frame's time while the list moves from its top to its bottom by a fixed step per frame.
QCoro::Task<std::vector<double>> measureScrolling(Window& main, TasksPageController& page)
{
    page.chooseFilter(int(TaskFilter::future));
    co_await nextFrame(main.window);
    QQuickItem& list = main.item(QStringLiteral("taskList"));
    list.setProperty("contentY", list.property("originY").toDouble());
    co_await nextFrame(main.window);
    std::vector<double> frames;
    QElapsedTimer timer;
    while (!list.property("atYEnd").toBool()) {
        timer.start();
        list.setProperty("contentY", list.property("contentY").toDouble() + scrollStep);
        co_await nextFrame(main.window);
        frames.push_back(bench::millisecondsSince(timer));
    }
    co_return frames;
}

QCoro::Task<std::vector<double>> measureFilterChanges(Window& main, TasksPageController& page)
{
    const TaskFilter filters[] = {TaskFilter::today, TaskFilter::future, TaskFilter::completed};
    std::vector<double> changes;
    QElapsedTimer timer;
    for (int change = 0; change < filterChanges; ++change) {
        timer.start();
        page.chooseFilter(int(filters[change % std::size(filters)]));
        co_await nextFrame(main.window);
        changes.push_back(bench::millisecondsSince(timer));
    }
    co_return changes;
}

void printFigures(const Opening& opening, const std::vector<double>& frames, const std::vector<double>& changes,
                  int longestList)
{
    QTextStream out(stdout);
    out << "### Tasks page, 10,000 tasks and 200 projects (window 1300 x 900, offscreen)\n\n"
        << "| measure | figure |\n|---|---|\n"
        << "| opening the page from Today to its first frame with rows (median of " << rounds
        << " alternating rounds) | " << bench::figure(bench::median(opening.rounds.measured)) << " ms |\n"
        << "| `TasksViewModel.refresh` alone | " << bench::figure(bench::median(opening.rounds.baseline)) << " ms |\n"
        << "| first open, which creates the page | " << bench::figure(opening.first) << " ms |\n"
        << "| scrolling " << longestList << " rows top to bottom, " << scrollStep << " px a frame, " << frames.size()
        << " frames | median " << bench::figure(bench::median(frames), 2) << " ms, 99th percentile "
        << bench::figure(bench::percentile(frames, 0.99), 2) << " ms, worst "
        << bench::figure(*std::max_element(frames.begin(), frames.end()), 2) << " ms |\n"
        << "| filter change to the next frame, " << changes.size() << " changes | median "
        << bench::figure(bench::median(changes), 2) << " ms, 99th percentile "
        << bench::figure(bench::percentile(changes, 0.99), 2) << " ms |\n\n"
        << "Opening takes " << bench::figure(bench::median(opening.rounds.ratios), 2)
        << " times the reload alone, median of the rounds' ratios (goal: at most 1.5). The worst scrolling frame is "
        << bench::figure(*std::max_element(frames.begin(), frames.end()) / bench::median(frames), 2)
        << " times the median (goal: at most 2), the 99th percentile "
        << bench::figure(bench::percentile(frames, 0.99) / bench::median(frames), 2) << " times.\n";
}

QCoro::Task<> measure()
{
    const QTemporaryDir profile;
    QQmlApplicationEngine engine;
    // It answers on the engine's channel, so it goes first.
    std::unique_ptr<SignedInLaunch> launch;
    QQuickWindow* window = co_await signed_in_main_window::open(engine, profile.path(),
                                                                seed_fixtures::busyWorkspace, launch);
    window->resize(1300, 900);
    AppBootstrap& bootstrap = AppBootstrap::of(&engine);
    AppRouter& router = bootstrap.router();
    co_await signed_in_main_window::todayShown(router);
    Window main{*window, signed_in_main_window::shellController(router), bootstrap.services().get<TodayViewModel>(),
                bootstrap.services().get<TasksViewModel>()};
    co_await signed_in_main_window::todayLoaded(main.today);

    const Opening opening = co_await measureOpening(main);
    co_await showTasks(main);
    TasksPageController& page = pageController(main);
    const std::vector<double> frames = co_await measureScrolling(main, page);
    const int longestList = main.listedRows();
    const std::vector<double> changes = co_await measureFilterChanges(main, page);
    printFigures(opening, frames, changes, longestList);
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnGuiEventLoop(argc, argv, measure);
}
