#pragma once

#include "support/signed_in_launch.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

class AppRouter;
class DashboardShellController;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;
class TodayViewModel;
class ViewModel;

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
// Resumes after the first frame that the window renders once that load has ended.
[[nodiscard]] QCoro::Task<> firstFrameAfterTodayLoaded(QQuickWindow& window, const TodayViewModel& today);

DashboardShellController& shellController(AppRouter& router);

// The visible item of that object name in the window, or null.
QQuickItem* shownItem(const QQuickWindow& window, const QString& objectName);
// The same, for an item that must be shown: throws when it is not.
QQuickItem& requiredItem(const QQuickWindow& window, const QString& objectName);
// Chooses the shell's Today and resumes after the first frame once its view model has loaded.
[[nodiscard]] QCoro::Task<> showToday(QQuickWindow& window, DashboardShellController& shell,
                                      const TodayViewModel& today);
// Resumes once the view model is not loading.
[[nodiscard]] QCoro::Task<> loaded(const ViewModel& viewModel);

} // namespace signed_in_main_window
