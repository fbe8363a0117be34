#pragma once

#include "core/view_model/action_outcome.h"
#include "core/view_model/start_action.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

// What every page's controller shares, and what the page's scaffold reads:
// - `changed` is the NOTIFY of every property (a controller emits it when its view models change).
// - `state` is what the page shows: loading, a failure card, an empty state, or its content. A
//   controller computes it from its view models in `currentState`.
// - Actions: Q_INVOKABLEs start coroutines through `runAction` without waiting. One action runs at
//   a time: `busy` is true while it does, and an action asked for meanwhile is dropped without
//   starting. Each action that ran ends once with `actionFinished`, carrying its outcome: the page
//   shows `failureText` as a problem notice and `successText` as a plain notice (an action that
//   stops for a reason of its own throws an ActionFailure with its sentence). A failure never
//   throws. Nothing else reports to the page.
// - `refresh` (pull to refresh, F5 / Ctrl+R, the failure card's retry) runs one sync pass, then the
//   page's local reload (`reloadLocal`), which runs after a failed pass too (see syncThenReload).
//   `refreshing` is true meanwhile, and a refresh asked for while one runs is dropped. A refresh is
//   not an action: it leaves `busy` alone.
// The controller is handed the sync pass by whoever makes it (the route factory); it never knows
// the sync engine. Nothing it runs reports after it is gone.
class PageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each page's controller with the page.")
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY changed)

public:
    enum class State { Loading, Failure, Empty, Content };
    Q_ENUM(State)

    using SyncPass = std::function<QCoro::Task<>()>;

    // Without a sync pass, a refresh only reloads.
    explicit PageController(QObject* parent = nullptr);
    explicit PageController(SyncPass syncPass, QObject* parent = nullptr);

    bool isBusy() const { return busy_; }
    State state() const { return currentState(); }
    bool isRefreshing() const { return refreshing_; }

    Q_INVOKABLE void refresh();

signals:
    void changed();
    void actionFinished(const ActionOutcome& outcome);

protected:
    // What the page shows now; a page without states of its own always shows its content.
    virtual State currentState() const { return State::Content; }
    // The page's reload of its local data, as the last step of a refresh.
    [[nodiscard]] virtual QCoro::Task<> reloadLocal();
    // For a controller whose busy follows work it does not start itself (the login page follows the
    // sign-in state, which the start-up restore sets too); such a controller runs no actions.
    void setBusy(bool busy);

    template <typename T>
    void runAction(QString action, std::function<QCoro::Task<T>()> start, QString failureText,
                   QString successText = {})
    {
        runBusy(std::move(action), std::move(start), std::move(failureText),
                [successText = std::move(successText)](const ActionOutcome&) { return successText; });
    }

    // Tells the page that an action failed before it could start (its editor or options could not
    // be opened), as a finished action would.
    void reportFailure(QString action, QString failureText);

    // For an action whose plain notice depends on how it went (a flow the user may leave before it
    // changes anything): `start` completes with that notice, empty for none. Otherwise as
    // `runAction`.
    void runActionWithNotice(QString action, std::function<QCoro::Task<QString>()> start, QString failureText);

private:
    // The one-at-a-time rule of every action; `noticeOf` gives the plain notice of a success.
    template <typename T, typename NoticeOf>
    void runBusy(QString action, std::function<QCoro::Task<T>()> start, QString failureText, NoticeOf noticeOf)
    {
        if (busy_) {
            return;
        }
        setBusy(true);
        startAction(*this, std::move(action), start(), std::move(failureText),
                    [this, noticeOf = std::move(noticeOf)](const ActionOutcome& outcome) {
                        finishAction(outcome, noticeOf(outcome));
                    });
    }
    void finishAction(ActionOutcome outcome, const QString& successText);
    [[nodiscard]] QCoro::Task<> refreshUntilSettled();
    void setRefreshing(bool refreshing);

    SyncPass syncPass_;
    bool busy_ = false;
    bool refreshing_ = false;
};
