#pragma once

#include "support/signed_in_launch.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

class AppRouter;
class DashboardShellController;
class QQmlApplicationEngine;
class QQuickWindow;
class TodayViewModel;

// Corvadi's main window launched for a user who signed in on an earlier launch: the secret store
// holds a refresh token, the cloud cannot be reached, and the profile's database holds a seed
// fixture (written by the first launch of a profile, which a benchmark does not count).
namespace signed_in_main_window {

// Wires `engine` over the profile directory, seeds it once with `seed` and loads the window.
// `launch` answers the engine's secret-store channel, so the caller keeps it beyond the engine.
[[nodiscard]] QCoro::Task<QQuickWindow*> open(QQmlApplicationEngine& engine, QString profile, QString seed,
                                              std::unique_ptr<SignedInLaunch>& launch);

// Resumes once the shell shows "/today".
[[nodiscard]] QCoro::Task<> todayShown(AppRouter& router);
// Resumes once the Today view model's first load has ended with data or a failure.
[[nodiscard]] QCoro::Task<> todayLoaded(const TodayViewModel& today);

DashboardShellController& shellController(AppRouter& router);

} // namespace signed_in_main_window
