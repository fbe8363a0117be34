#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AuthController;

// What the login page shows and does: whether the build can sign in at all, whether a sign-in or
// restore is running, the last failure's sentence, and the two actions. It follows the auth
// controller and notifies `changed` on each of its notifications.
class LoginPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The login page gets its controller from its owner.")
    Q_PROPERTY(bool configured READ configured CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    LoginPageController(AuthController& auth, bool configured, QObject* parent = nullptr);

    bool configured() const { return configured_; }
    bool busy() const;
    // Empty when there is nothing to show.
    QString errorMessage() const;

    // Starts a sign-in without waiting; its outcome arrives as a change of state.
    Q_INVOKABLE void login();
    Q_INVOKABLE void cancel();

signals:
    void changed();

private:
    AuthController& auth_;
    bool configured_;
};
