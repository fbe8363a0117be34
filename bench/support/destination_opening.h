#pragma once

#include "service_registry.h"
#include "support/alternating_rounds.h"

#include <QCoro/QCoroTask>
#include <QQmlApplicationEngine>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class DashboardShellController;
class QQuickWindow;
class SignedInLaunch;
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

// The signed-in main window over the busy workspace (1300 x 900, offscreen), opened on Today with
// its first load ended. It owns the profile and the engine, so it outlives the shell it hands out.
class BusyWorkspaceWindow {
public:
    BusyWorkspaceWindow();
    ~BusyWorkspaceWindow();

    [[nodiscard]] QCoro::Task<> open();
    // Only after `open`.
    Shell shell();
    ServiceRegistry& services();

private:
    const QTemporaryDir profile_;
    QQmlApplicationEngine engine_;
    // It answers on the engine's channel, so it goes first.
    std::unique_ptr<SignedInLaunch> launch_;
    QQuickWindow* window_ = nullptr;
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
