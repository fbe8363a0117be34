// The material library in Corvadi's signed-in main window (offscreen, 1300 x 900) over the busy
// workspace: 5,000 inbox items. In one run:
// - opening the library: choosing its destination while Today shows, to the first frame showing
//   cards after the reload that the choice starts, against `InboxViewModel.refresh` alone (Today
//   showing), the two alternating; the first open, which also creates the page, on its own;
// - a search keystroke to the next frame: a query typed one character at a time and erased again,
//   over and over.
#include "database/database_bench.h"
#include "features/inbox/presentation/inbox_page_controller.h"
#include "features/inbox/provider/inbox_view_model.h"
#include "support/destination_opening.h"
#include "support/next_frame.h"
#include "support/signed_in_main_window.h"
#include "support/statistics.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTextStream>

#include <stdexcept>
#include <vector>

namespace {

constexpr int rounds = 15;
constexpr int keystrokes = 300;
// The shell's destination of the material library.
constexpr int inboxDestination = 1;
// Typed and erased again: it narrows from every item to one tag's hundred.
const QString typedQuery = QStringLiteral("市集 tag17");

InboxPageController& pageController(QQuickWindow& window)
{
    auto* controller = qvariant_cast<InboxPageController*>(
        signed_in_main_window::requiredItem(window, QStringLiteral("inboxPage")).property("controller"));
    if (!controller) {
        throw std::runtime_error("the material library has no controller");
    }
    return *controller;
}

// The search text of each keystroke: the query typed up to its end, then erased to nothing.
QString searchTextAt(int keystroke)
{
    const int cycle = int(typedQuery.size()) * 2;
    const int step = keystroke % cycle;
    return typedQuery.left(step < typedQuery.size() ? step + 1 : cycle - step - 1);
}

QCoro::Task<std::vector<double>> measureKeystrokes(QQuickWindow& window, InboxPageController& page)
{
    std::vector<double> keystrokeFrames;
    QElapsedTimer timer;
    for (int keystroke = 0; keystroke < keystrokes; ++keystroke) {
        timer.start();
        page.setSearchText(searchTextAt(keystroke));
        co_await nextFrame(window);
        keystrokeFrames.push_back(bench::millisecondsSince(timer));
    }
    page.setSearchText(QString());
    co_return keystrokeFrames;
}

void printFigures(const destination_opening::Figures& opening, const std::vector<double>& keystrokeFrames)
{
    QTextStream out(stdout);
    out << "### Material library, 5,000 items (window 1300 x 900, offscreen)\n\n"
        << "| measure | figure |\n|---|---|\n"
        << "| opening the library from Today to its first frame with cards (median of " << rounds
        << " alternating rounds) | " << bench::figure(bench::median(opening.rounds.measured)) << " ms |\n"
        << "| `InboxViewModel.refresh` alone | " << bench::figure(bench::median(opening.rounds.baseline))
        << " ms |\n"
        << "| first open, which creates the page | " << bench::figure(opening.first) << " ms |\n"
        << "| search keystroke to the next frame, " << keystrokeFrames.size() << " keystrokes | median "
        << bench::figure(bench::median(keystrokeFrames), 2) << " ms, 99th percentile "
        << bench::figure(bench::percentile(keystrokeFrames, 0.99), 2) << " ms |\n\n"
        << "Opening takes " << bench::figure(bench::median(opening.rounds.ratios), 2)
        << " times the reload alone, median of the rounds' ratios (goal: at most 1.5). The 99th percentile"
        << " keystroke takes " << bench::figure(bench::percentile(keystrokeFrames, 0.99), 2)
        << " ms (goal: within two frames, 33 ms).\n";
}

QCoro::Task<> measure()
{
    destination_opening::BusyWorkspaceWindow busy;
    co_await busy.open();
    destination_opening::Shell shell = busy.shell();
    const destination_opening::Destination library{inboxDestination, busy.services().get<InboxViewModel>(),
                                                   QStringLiteral("inboxScroller")};

    // Its last open leaves the library shown.
    const destination_opening::Figures opening = co_await destination_opening::measure(shell, library, rounds);
    const std::vector<double> keystrokeFrames = co_await measureKeystrokes(shell.window, pageController(shell.window));
    printFigures(opening, keystrokeFrames);
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnGuiEventLoop(argc, argv, measure);
}
