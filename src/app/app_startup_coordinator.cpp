/*
 * Sign-in notifications, returns to the foreground and timer ticks all pass through
 * requestForegroundSync, whose guard decides whether a request starts. That guard reads
 * foreground_, requestInFlight_ and the current status of auth_, so followLifecycle updates
 * foreground_ before calling it. awaitRequest clears requestInFlight_ when the request ends, which
 * lets the next trigger through.
 */
#include "app_startup_coordinator.h"

#include "core/platform/app_lifecycle.h"
#include "core/platform/clock.h"
#include "core/platform/frame_scheduler.h"
#include "core/utils/detached_task.h"
#include "features/auth/provider/auth_controller.h"

#include <QPointer>

AppStartupCoordinator::AppStartupCoordinator(AuthController& auth, SyncRequest requestSync, AppLifecycle& lifecycle,
                                             FrameScheduler& frames, Clock& clock,
                                             std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent)
    , auth_(auth)
    , requestSync_(std::move(requestSync))
    , timer_(clock.createTimer())
    , interval_(interval)
{
    connect(&auth_, &AuthController::changed, this, &AppStartupCoordinator::syncAfterAuthentication);
    connect(&lifecycle, &AppLifecycle::stateChanged, this, &AppStartupCoordinator::followLifecycle);
    connect(timer_.get(), &Timer::timeout, this, &AppStartupCoordinator::requestForegroundSync);
    frames.afterNextFrame(*this, [this] { startDetached(auth_.restore()); });
}

AppStartupCoordinator::~AppStartupCoordinator() = default;

bool AppStartupCoordinator::signedIn() const
{
    return auth_.status() == AuthStatus::authenticated;
}

void AppStartupCoordinator::syncAfterAuthentication()
{
    if (!signedIn()) {
        timer_->stop();
        return;
    }
    requestForegroundSync();
    startForegroundSync();
}

void AppStartupCoordinator::followLifecycle(Qt::ApplicationState state)
{
    foreground_ = AppLifecycle::isForeground(state);
    if (!foreground_) {
        timer_->stop();
        return;
    }
    requestForegroundSync();
    startForegroundSync();
}

// Checks both conditions because each caller has established only one: a sign-in can arrive in the
// background, and a return to the foreground can find nobody signed in.
void AppStartupCoordinator::startForegroundSync()
{
    if (foreground_ && signedIn()) {
        timer_->start(interval_, false);
    }
}

void AppStartupCoordinator::requestForegroundSync()
{
    if (!foreground_ || !signedIn() || requestInFlight_) {
        return;
    }
    // Set before the coroutine starts: it can run to its end inside this call, and setting the
    // flag afterwards would then block every later request.
    requestInFlight_ = true;
    startDetached(awaitRequest());
}

QCoro::Task<> AppStartupCoordinator::awaitRequest()
{
    // The coordinator may be destroyed while the request is suspended, so members are touched
    // afterwards only if this pointer still holds.
    QPointer<AppStartupCoordinator> self(this);
    try {
        co_await requestSync_();
    } catch (...) {
        // Success and failure alike only end the request; the sync engine keeps its failures.
    }
    if (self) {
        requestInFlight_ = false;
    }
}
