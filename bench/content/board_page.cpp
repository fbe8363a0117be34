// The content board in Corvadi's signed-in main window (offscreen, 1300 x 900) over the busy
// workspace: 2,000 content items with their publications. In one run:
// - opening the board: choosing its destination while Today shows, to the first frame showing cards
//   after the reload that the choice starts, against `ContentViewModel.refresh` alone (Today
//   showing), the two alternating; the first open, which also creates the page, on its own;
// - switching the stage filter (each chip in turn, all stages included) to the next frame;
// - the paste-import parser on generated manuscripts, so that a 10 KB parse can be set against the
//   board's median frame interval of the same run.
#include "content/manuscript_parsing.h"
#include "database/database_bench.h"
#include "features/content/presentation/content_page_controller.h"
#include "features/content/provider/content_view_model.h"
#include "features/dashboard/presentation/dashboard_shell_controller.h"
#include "support/destination_opening.h"
#include "support/next_frame.h"
#include "support/signed_in_main_window.h"
#include "support/statistics.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>

#include <stdexcept>
#include <vector>

namespace {

constexpr int rounds = 15;
constexpr int filterChanges = 320;
// The shell's destination of the content board.
constexpr int contentDestination = 4;

struct Window {
    destination_opening::Shell shell;
    destination_opening::Destination board;
};

ContentPageController& pageController(const Window& main)
{
    auto* controller = qvariant_cast<ContentPageController*>(
        signed_in_main_window::requiredItem(main.shell.window, QStringLiteral("contentPage")).property("controller"));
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
        co_await nextFrame(main.shell.window);
        changes.push_back(bench::millisecondsSince(timer));
    }
    co_return changes;
}

void printFigures(const destination_opening::Figures& opening, const std::vector<double>& changes, int chips,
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
    destination_opening::BusyWorkspaceWindow busy;
    co_await busy.open();
    Window main{busy.shell(),
                {contentDestination, busy.services().get<ContentViewModel>(), QStringLiteral("contentGrid")}};

    // Its last open leaves the board shown.
    const destination_opening::Figures opening = co_await destination_opening::measure(main.shell, main.board, rounds);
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
