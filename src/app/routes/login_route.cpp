/*
 * Builds the login route, whose controller gets the shared AuthController and whether the app's
 * endpoints are configured.
 */
#include "routes/login_route.h"

#include "core/config/app_endpoints.h"
#include "core/router/route_entry.h"
#include "features/auth/presentation/login_page_controller.h"
#include "features/auth/provider/auth_controller.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

using namespace route_helpers;

RoutePage loginRoute(ServiceRegistry& services)
{
    return {.source = qmlPage(QStringLiteral("features/auth/presentation/LoginPage.qml")),
            .createController = [&services](RouteEntry&) {
                // The endpoint check is made anew for each controller, not when the route table is
                // built.
                return std::make_unique<LoginPageController>(services.get<AuthController>(),
                                                             services.get<AppEndpoints>().isConfigured());
            }};
}
