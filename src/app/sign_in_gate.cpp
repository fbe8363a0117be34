/*
 * Gives QML the sign-in state and the login page, passing on the auth controller's changes as its
 * own notify signal.
 */
#include "sign_in_gate.h"

#include "app.h"
#include "features/auth/presentation/login_page_controller.h"
#include "features/auth/provider/auth_controller.h"

SignInGate::SignInGate(AuthController& auth, bool configured, QObject* parent)
    : QObject(parent), auth_(auth), loginPage_(std::make_unique<LoginPageController>(auth, configured))
{
    // Relays without comparing, so `changed` can fire while `signedIn` keeps its value.
    connect(&auth_, &AuthController::changed, this, &SignInGate::changed);
}

SignInGate::~SignInGate() = default;

SignInGate* SignInGate::create(QQmlEngine* engine, QJSEngine*)
{
    return EngineBootstrap::asQmlSingleton(AppBootstrap::of(engine).signInGate());
}

bool SignInGate::signedIn() const
{
    return auth_.status() == AuthStatus::authenticated;
}
