#include "features/auth/presentation/login_page_controller.h"

#include "core/utils/detached_task.h"
#include "features/auth/provider/auth_controller.h"

LoginPageController::LoginPageController(AuthController& auth, bool configured, QObject* parent)
    : QObject(parent), auth_(auth), configured_(configured)
{
    connect(&auth_, &AuthController::changed, this, &LoginPageController::changed);
}

bool LoginPageController::busy() const
{
    return auth_.status() == AuthStatus::loading;
}

QString LoginPageController::errorMessage() const
{
    return auth_.errorMessage().value_or(QString());
}

void LoginPageController::login()
{
    if (!busy()) {
        startDetached(auth_.login());
    }
}

void LoginPageController::cancel()
{
    auth_.cancelLogin();
}
