#pragma once

#include "core/view_model/page_controller.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AuthController;

// What the login page shows and does: whether the build can sign in at all, the last failure's
// sentence, and the two actions. It follows the auth controller and notifies `changed` on each of
// its notifications. `busy` is the auth controller's loading, which the start-up restore sets as
// well as a sign-in: the sign-in is no `runAction` action, since a press during the restore must
// start nothing either.
class LoginPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the login page's controller with its route.")
    Q_PROPERTY(bool configured READ configured CONSTANT)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    LoginPageController(AuthController& auth, bool configured, QObject* parent = nullptr);

    bool configured() const { return configured_; }
    // Empty when there is nothing to show.
    QString errorMessage() const;

    // Starts a sign-in without waiting, unless the page is busy; its outcome arrives as a change
    // of state.
    Q_INVOKABLE void login();
    Q_INVOKABLE void cancel();

private:
    void followAuth();

    AuthController& auth_;
    bool configured_;
};
