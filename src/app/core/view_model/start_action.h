#pragma once

#include "core/utils/life_guard.h"
#include "core/view_model/action_failure.h"
#include "core/view_model/action_outcome.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <type_traits>

namespace page_action {

// Logged at debug level: an action failed (its page shows `failureText`).
void noteFailure(const QString& action, std::exception_ptr failure);

template <typename T>
QCoro::Task<> awaitOutcome(LifeGuard owner, QString action, QCoro::Task<T> task, QString failureText,
                           std::function<void(const ActionOutcome&)> report)
{
    ActionOutcome outcome{std::move(action), true, {}, {}};
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            outcome.value = QVariant::fromValue(co_await std::move(task));
        }
    } catch (const ActionFailure& failure) {
        outcome.succeeded = false;
        outcome.failureText = failure.text();
    } catch (...) {
        noteFailure(outcome.action, std::current_exception());
        outcome.succeeded = false;
        outcome.failureText = std::move(failureText);
    }
    if (owner) {
        report(outcome);
    }
}

} // namespace page_action

// Lets a Q_INVOKABLE start the coroutine of an action without waiting: the outcome goes to
// `report` once the task ends, and never after `owner` is gone. Whatever the task throws is caught
// and becomes a failed outcome carrying `failureText` (an ActionFailure's own text instead), so no
// exception reaches QML or the event loop.
template <typename T>
void startAction(QObject& owner, QString action, QCoro::Task<T> task, QString failureText,
                 std::function<void(const ActionOutcome&)> report)
{
    // The returned task may be dropped: QCoro keeps the frame alive until the coroutine ends.
    auto running = page_action::awaitOutcome(LifeGuard(&owner), std::move(action), std::move(task),
                                             std::move(failureText), std::move(report));
}
