#pragma once

#include "support/alternating_rounds.h"

#include <QCoro/QCoroTask>
#include <QString>

class DashboardShellController;
class QQuickWindow;
class TodayViewModel;
class UserDataViewModel;

// Opening a destination of the signed-in main window's shell while Today shows, to the first frame
// whose list shows rows, against the destination's view model reloading alone (Today showing).
namespace destination_opening {

struct Shell {
    QQuickWindow& window;
    DashboardShellController& shell;
    const TodayViewModel& today;
};

struct Destination {
    int index;
    UserDataViewModel& viewModel;
    // The object name of the list whose `count` tells that rows show.
    QString listName;
};

struct Figures {
    // The first open, which also creates the page.
    double first = 0;
    // The reload alone against the open.
    bench::PairedTimes rounds;
};

// The rows of the destination's list; none while it is not shown yet.
int listedRows(const Shell& main, const Destination& destination);
// Chooses the destination and resumes after the first frame with rows once its view model loaded.
[[nodiscard]] QCoro::Task<> show(Shell& main, const Destination& destination);
// The first open, then `rounds` alternating pairs; the last open leaves the destination shown.
[[nodiscard]] QCoro::Task<Figures> measure(Shell& main, const Destination& destination, int rounds);

} // namespace destination_opening
