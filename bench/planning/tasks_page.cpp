// The tasks page in Corvadi's signed-in main window (offscreen, 1300 x 900) over the busy workspace:
// 10,000 tasks and 200 projects. Three measures, in one run:
// - opening the page: choosing its destination while Today shows, to the first frame showing rows
//   after the reload that the choice starts, against `TasksViewModel.refresh` alone (Today showing),
//   the two alternating; the first open, which also creates the page, on its own;
// - scrolling the longest list (later days, about 3,700 tasks) from top to bottom at a steady 60 px a
//   frame: the time of each frame, from the scroll step to its swap (median, 99th percentile, worst);
// - changing the filter (today, later, completed in turn) to the next frame.
#include "database/database_bench.h"
#include "features/dashboard/presentation/dashboard_shell_controller.h"
#include "features/tasks/presentation/tasks_page_controller.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "support/destination_opening.h"
#include "support/next_frame.h"
#include "support/signed_in_main_window.h"
#include "support/statistics.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr int rounds = 15;
constexpr int filterChanges = 300;
constexpr double scrollStep = 60;
// The shell's destination of the tasks page.
constexpr int tasksDestination = 2;

struct Window {
    destination_opening::Shell shell;
    destination_opening::Destination tasks;

    QQuickItem& item(const QString& objectName) const
    {
        return signed_in_main_window::requiredItem(shell.window, objectName);
    }
};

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
    co_await nextFrame(main.shell.window);
    QQuickItem& list = main.item(QStringLiteral("taskList"));
    list.setProperty("contentY", list.property("originY").toDouble());
    co_await nextFrame(main.shell.window);
    std::vector<double> frames;
    QElapsedTimer timer;
    while (!list.property("atYEnd").toBool()) {
        timer.start();
        list.setProperty("contentY", list.property("contentY").toDouble() + scrollStep);
        co_await nextFrame(main.shell.window);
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
        co_await nextFrame(main.shell.window);
        changes.push_back(bench::millisecondsSince(timer));
    }
    co_return changes;
}

void printFigures(const destination_opening::Figures& opening, const std::vector<double>& frames, const std::vector<double>& changes,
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
    destination_opening::BusyWorkspaceWindow busy;
    co_await busy.open();
    Window main{busy.shell(),
                {tasksDestination, busy.services().get<TasksViewModel>(), QStringLiteral("taskList")}};

    const destination_opening::Figures opening = co_await destination_opening::measure(main.shell, main.tasks, rounds);
    co_await destination_opening::show(main.shell, main.tasks);
    TasksPageController& page = pageController(main);
    const std::vector<double> frames = co_await measureScrolling(main, page);
    const int longestList = destination_opening::listedRows(main.shell, main.tasks);
    const std::vector<double> changes = co_await measureFilterChanges(main, page);
    printFigures(opening, frames, changes, longestList);
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnGuiEventLoop(argc, argv, measure);
}
