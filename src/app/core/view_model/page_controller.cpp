/*
 * Runs a page's refreshes and ends its actions. A refresh goes from `refresh` through the detached
 * `refreshUntilSettled`, which awaits the sync pass and the local reload. Actions go through
 * `runBusy` and come back to `finishAction`.
 */
#include "core/view_model/page_controller.h"

#include "core/utils/detached_task.h"
#include "core/utils/life_guard.h"
#include "core/view_model/sync_then_reload.h"

#include <exception>

PageController::PageController(QObject* parent) : QObject(parent) {}

PageController::PageController(SyncPass syncPass, QObject* parent) : QObject(parent), syncPass_(std::move(syncPass))
{
}

void PageController::refresh()
{
    if (refreshing_) {
        return;
    }
    setRefreshing(true);
    // The flag is already set here, so a second call is dropped even before the coroutine first
    // waits.
    startDetached(refreshUntilSettled());
}

QCoro::Task<> PageController::reloadLocal()
{
    co_return;
}

QCoro::Task<> PageController::refreshUntilSettled()
{
    const LifeGuard alive(this);
    const RefreshStep reload = [this] { return reloadLocal(); };
    try {
        co_await syncThenReload(alive, syncPass_, reload);
    } catch (...) {
        // A failed reload is only logged, so control still gets to the step that ends
        // `refreshing`.
        page_action::noteFailure(QStringLiteral("the reload of a refresh"), std::current_exception());
    }
    // The controller may be destroyed during the wait, so the guard is asked before any member is
    // touched.
    if (alive) {
        setRefreshing(false);
    }
}

void PageController::runActionWithNotice(QString action, std::function<QCoro::Task<QString>()> start,
                                         QString failureText)
{
    runBusy(std::move(action), std::move(start), std::move(failureText),
            [](const ActionOutcome& outcome) { return outcome.value.toString(); });
}

void PageController::reportFailure(QString action, QString failureText)
{
    emit actionFinished(ActionOutcome{.action = std::move(action), .succeeded = false, .failureText = std::move(failureText)});
}

void PageController::finishAction(ActionOutcome outcome, const QString& successText)
{
    // Cleared before `actionFinished`, so a handler of that signal can start the next action.
    setBusy(false);
    if (outcome.succeeded) {
        outcome.successText = successText;
    }
    emit actionFinished(outcome);
}

void PageController::setBusy(bool busy)
{
    busy_ = busy;
    emit changed();
}

void PageController::setRefreshing(bool refreshing)
{
    refreshing_ = refreshing;
    emit changed();
}
