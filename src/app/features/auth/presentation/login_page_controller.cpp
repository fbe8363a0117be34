/*
 * Mirrors the auth controller's loading state as the page's busy flag and passes the page's two
 * actions on to it.
 */
#include "features/auth/presentation/login_page_controller.h"

#include "core/utils/detached_task.h"
#include "features/auth/provider/auth_controller.h"

LoginPageController::LoginPageController(AuthController& auth, bool configured, QObject* parent)
    : PageController(parent), auth_(auth), configured_(configured)
{
    // Read once by hand, because a state reached before the connection sends no further signal.
    followAuth();
    connect(&auth_, &AuthController::changed, this, &LoginPageController::followAuth);
}

void LoginPageController::followAuth()
{
    setBusy(auth_.status() == AuthStatus::loading);
}

QString LoginPageController::errorMessage() const
{
    return auth_.errorMessage().value_or(QString());
}

void LoginPageController::login()
{
    if (!isBusy()) {
        startDetached(auth_.login());
    }
}

void LoginPageController::cancel()
{
    auth_.cancelLogin();
}
