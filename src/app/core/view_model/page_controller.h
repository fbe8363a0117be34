#pragma once

#include "core/view_model/action_outcome.h"
#include "core/view_model/start_action.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

// What the page controllers share: one `changed` signal as the NOTIFY of every property, and
// actions that Q_INVOKABLEs start without waiting. One action runs at a time: `busy` is true while
// it does, and an action asked for meanwhile is dropped without starting. Each action that ran
// ends with `actionFinished`, carrying its outcome; a failure never throws.
class PageController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    using QObject::QObject;

    bool isBusy() const { return busy_; }

signals:
    void changed();
    void actionFinished(const ActionOutcome& outcome);

protected:
    template <typename T>
    void runAction(QString action, std::function<QCoro::Task<T>()> start, QString failureText)
    {
        if (busy_) {
            return;
        }
        setBusy(true);
        startAction(*this, std::move(action), start(), std::move(failureText), [this](const ActionOutcome& outcome) {
            setBusy(false);
            emit actionFinished(outcome);
        });
    }

private:
    void setBusy(bool busy);

    bool busy_ = false;
};
