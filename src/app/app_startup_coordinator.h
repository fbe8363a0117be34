#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class AppLifecycle;
class AuthController;
class Clock;
class FrameScheduler;
class Timer;

// Sits between the wiring list and the application root. Once the first frame is on screen it
// restores the previous sign-in through AuthController::restore, once for its whole life. While a
// user is signed in and the application is in the foreground (active or inactive) it asks for a
// sync pass at once (on each sign-in notification and each return to the foreground) and then
// every interval after the last restart of its timer, never with two of its own requests in
// flight: a tick that meets one in flight does nothing. Leaving the foreground or signing out
// stops the timer; a request in flight is left to finish. It never inspects a request's outcome
// (the sync engine records its failures) and does not count other callers of the sync.
class AppStartupCoordinator : public QObject {
    Q_OBJECT

public:
    // Asks the sync engine for a pass; ends when that pass has ended.
    using SyncRequest = std::function<QCoro::Task<>()>;

    static constexpr std::chrono::milliseconds foregroundSyncInterval{15'000};

    // Starts following `auth` and `lifecycle` and schedules the restore after the next frame of
    // `frames` (the first, as it is created before the window shows), which it does not keep. The application counts as in the foreground until `lifecycle` says
    // otherwise.
    AppStartupCoordinator(AuthController& auth, SyncRequest requestSync, AppLifecycle& lifecycle,
                          FrameScheduler& frames, Clock& clock,
                          std::chrono::milliseconds interval = foregroundSyncInterval, QObject* parent = nullptr);
    ~AppStartupCoordinator() override;

private:
    void syncAfterAuthentication();
    void followLifecycle(Qt::ApplicationState state);
    void startForegroundSync();
    void requestForegroundSync();
    QCoro::Task<> awaitRequest();
    bool signedIn() const;

    AuthController& auth_;
    SyncRequest requestSync_;
    std::unique_ptr<Timer> timer_;
    std::chrono::milliseconds interval_;
    bool foreground_ = true;
    bool requestInFlight_ = false;
};
