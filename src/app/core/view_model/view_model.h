#pragma once

#include "core/view_model/action_outcome.h"
#include "core/view_model/start_action.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>

// What the page-facing view models share: one `changed` signal as the NOTIFY of every property, a
// loading flag, the failure of the last load kept as state (a load never throws, and nothing
// reaches QML as an exception), and a busy flag that lets one mutation run at a time. A mutation
// asked for while another runs is dropped without a failure. A mutation's write announces the kinds
// it changed, which reloads every view model that shows them; the mutation then waits for this
// view model's reload, so its caller sees fresh data. A mutation that fails waits for nothing,
// clears the busy flag and reaches its caller unchanged. Every resume point is guarded, so
// a view model may be destroyed while one of its coroutines waits. A page starts a mutation
// through a Q_INVOKABLE that hands it to `runAction`: its outcome arrives once as
// `actionFinished`.
class ViewModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)

public:
    using QObject::QObject;

    bool isLoading() const { return isLoading_; }
    bool isBusy() const { return isBusy_; }
    bool hasError() const { return bool(error_); }
    // The failure of the last load; none while a load runs and after one succeeded.
    std::exception_ptr error() const { return error_; }

signals:
    void changed();
    void actionFinished(const ActionOutcome& outcome);

protected:
    using Mutation = std::function<QCoro::Task<>()>;

    // Runs `action` and then `reloadAfterMutation`, unless a mutation runs already.
    [[nodiscard]] QCoro::Task<> mutate(Mutation action);
    // Waits for the reload that the mutation's announcement asked for.
    [[nodiscard]] virtual QCoro::Task<> reloadAfterMutation() = 0;

    // Starts a mutation (or any other operation) for a Q_INVOKABLE without waiting; a failure
    // reaches the page as an outcome carrying `failureText`.
    template <typename T>
    void runAction(QString action, QCoro::Task<T> task, QString failureText)
    {
        startAction(*this, std::move(action), std::move(task), std::move(failureText),
                    [this](const ActionOutcome& outcome) { emit actionFinished(outcome); });
    }

    // A repository call whose result the view model does not keep (it reloads instead).
    template <typename T>
    static QCoro::Task<> discardResult(QCoro::Task<T> task)
    {
        co_await std::move(task);
    }

    // These change the state without notifying: callers notify once per step.
    void startLoading();
    void finishLoading() { isLoading_ = false; }
    void keepFailure(std::exception_ptr failure) { error_ = std::move(failure); }
    void clearLoadState();

private:
    bool isLoading_ = false;
    bool isBusy_ = false;
    std::exception_ptr error_;
};
