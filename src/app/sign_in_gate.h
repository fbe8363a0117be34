#pragma once

#include "features/auth/presentation/login_page_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AuthController;
class QQmlEngine;
class QJSEngine;

// Chooses between the login page and the signed-in application by the sign-in state: everything
// but `authenticated` (loading, signed out, error) shows the login page.
class SignInGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(LoginPageController* loginPage READ loginPage CONSTANT)

public:
    SignInGate(AuthController& auth, bool configured, QObject* parent = nullptr);
    ~SignInGate() override;

    static SignInGate* create(QQmlEngine* engine, QJSEngine*);

    bool signedIn() const;
    LoginPageController* loginPage() const { return loginPage_.get(); }

signals:
    void changed();

private:
    AuthController& auth_;
    std::unique_ptr<LoginPageController> loginPage_;
};
