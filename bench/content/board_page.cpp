// The content board in Corvadi's signed-in main window (offscreen, 1300 x 900) over the busy
// workspace: 2,000 content items with their publications. In one run:
// - opening the board: choosing its destination while Today shows, to the first frame showing cards
//   after the reload that the choice starts, against `ContentViewModel.refresh` alone (Today
//   showing), the two alternating; the first open, which also creates the page, on its own;
// - switching the stage filter (each chip in turn, all stages included) to the next frame;
// - the paste-import parser on generated manuscripts, so that a 10 KB parse can be set against the
//   board's median frame interval of the same run.
#include "app.h"
#include "content/manuscript_parsing.h"
#include "core/router/app_router.h"
#include "database/database_bench.h"
#include "features/content/presentation/content_page_controller.h"
#include "features/content/provider/content_view_model.h"
#include "features/dashboard/presentation/dashboard_shell_controller.h"
#include "features/dashboard/provider/today_view_model.h"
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

#include <stdexcept>
#include <vector>

namespace {

constexpr int rounds = 15;
constexpr int filterChanges = 320;
constexpr int maxFramesToCards = 600;
// The shell's destination of the content board.
constexpr int contentDestination = 4;

struct Window {
    QQuickWindow& window;
    DashboardShellController& shell;
    TodayViewModel& today;
    ContentViewModel& contents;

    // None while the board is not shown yet.
    int cardRows() const
    {
        const QQuickItem* grid = signed_in_main_window::shownItem(window, QStringLiteral("contentGrid"));
        return grid ? grid->property("count").toInt() : 0;
    }
};

QCoro::Task<> showToday(Window& main)
{
    return signed_in_main_window::showToday(main.window, main.shell, main.today);
}

// Chooses the content destination and resumes after the first frame with cards after its reload.
QCoro::Task<> showBoard(Window& main)
{
    main.shell.selectDestination(contentDestination);
    co_await signed_in_main_window::loaded(main.contents);
    // The page of the first open is made while the reload runs, and may take frames of its own.
    for (int frame = 0; frame < maxFramesToCards; ++frame) {
        co_await nextFrame(main.window);
        if (main.cardRows() > 0) {
            co_return;
        }
    }
    throw std::runtime_error("the content board shows no cards");
}

QCoro::Task<double> timedOpen(Window& main)
{
    co_await showToday(main);
    QElapsedTimer timer;
    timer.start();
    co_await showBoard(main);
    co_return bench::millisecondsSince(timer);
}

QCoro::Task<double> timedReload(Window& main)
{
    co_await showToday(main);
    QElapsedTimer timer;
    timer.start();
    co_await main.contents.refresh();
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

ContentPageController& pageController(const Window& main)
{
    auto* controller = qvariant_cast<ContentPageController*>(
        signed_in_main_window::requiredItem(main.window, QStringLiteral("contentPage")).property("controller"));
    if (!controller) {
        throw std::runtime_error("the content board has no controller");
    }
    return *controller;
}

QCoro::Task<std::vector<double>> measureFilterChanges(Window& main, ContentPageController& page)
{
    std::vector<int> stages;
    for (const StageFilterChip& chip : page.filterChipModel()->items()) {
        stages.push_back(chip.stage);
    }
    std::vector<double> changes;
    QElapsedTimer timer;
    for (int change = 1; change <= filterChanges; ++change) {
        timer.start();
        page.chooseFilter(stages.at(std::size_t(change) % stages.size()));
        co_await nextFrame(main.window);
        changes.push_back(bench::millisecondsSince(timer));
    }
    co_return changes;
}

void printFigures(const Opening& opening, const std::vector<double>& changes, int chips,
                  const std::vector<manuscript_parsing::SizeTiming>& parsing)
{
    const double frameInterval = bench::median(changes);
    QTextStream out(stdout);
    out << "### Content board, 2,000 items (window 1300 x 900, offscreen)\n\n"
        << "| measure | figure |\n|---|---|\n"
        << "| opening the board from Today to its first frame with cards (median of " << rounds
        << " alternating rounds) | " << bench::figure(bench::median(opening.rounds.measured)) << " ms |\n"
        << "| `ContentViewModel.refresh` alone | " << bench::figure(bench::median(opening.rounds.baseline))
        << " ms |\n"
        << "| first open, which creates the page | " << bench::figure(opening.first) << " ms |\n"
        << "| stage filter switch to the next frame, " << changes.size() << " switches through the " << chips
        << " chips | median " << bench::figure(frameInterval, 2) << " ms, 99th percentile "
        << bench::figure(bench::percentile(changes, 0.99), 2) << " ms |\n"
        << manuscript_parsing::tableRows(parsing) << "\n"
        << "Opening takes " << bench::figure(bench::median(opening.rounds.ratios), 2)
        << " times the reload alone, median of the rounds' ratios (goal: at most 1.5). A 10 KB parse takes "
        << bench::figure(parsing.front().median / frameInterval, 3)
        << " of the board's median frame interval, the filter switch's (goal: at most 0.1); the 1 MB parse "
        << bench::figure(manuscript_parsing::growth(parsing), 2) << " times the 100 KB one (goal: at most 12).\n";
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
                bootstrap.services().get<ContentViewModel>()};
    co_await signed_in_main_window::todayLoaded(main.today);

    // Its last open leaves the board shown.
    const Opening opening = co_await measureOpening(main);
    ContentPageController& page = pageController(main);
    const std::vector<double> changes = co_await measureFilterChanges(main, page);
    const int chips = int(page.filterChipModel()->items().size());
    printFigures(opening, changes, chips, manuscript_parsing::timeSizes());
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnGuiEventLoop(argc, argv, measure);
}
