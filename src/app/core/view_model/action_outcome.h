#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// How one page action ended, as the page is told once: which action, whether it succeeded, the
// sentence to show when it failed (a problem notice), the value it produced (if any), and the
// sentence to show when it succeeded (a plain notice; empty for an action without one).
struct ActionOutcome {
    Q_GADGET
    QML_VALUE_TYPE(actionOutcome)
    QML_UNCREATABLE("Outcomes come from the actions' result signals.")

    Q_PROPERTY(QString action MEMBER action CONSTANT)
    Q_PROPERTY(bool succeeded MEMBER succeeded CONSTANT)
    Q_PROPERTY(QString failureText MEMBER failureText CONSTANT)
    Q_PROPERTY(QVariant value MEMBER value CONSTANT)
    Q_PROPERTY(QString successText MEMBER successText CONSTANT)

public:
    QString action;
    bool succeeded = true;
    // Empty after a success.
    QString failureText;
    QVariant value;
    // Empty after a failure.
    QString successText = {};

    bool operator==(const ActionOutcome&) const = default;
};
