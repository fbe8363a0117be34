/*
 * Builds the design preview route, whose controller works on the registry's ThemeController, the
 * same one the shell uses.
 */
#include "routes/design_preview_route.h"

#include "core/router/route_entry.h"
#include "core/theme/theme_controller.h"
#include "features/design_system/presentation/design_preview_controller.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

using namespace route_helpers;

RoutePage designPreviewRoute(ServiceRegistry& services)
{
    return {.source = qmlPage(QStringLiteral("features/design_system/presentation/DesignPreviewPage.qml")),
            .createController = [&services](RouteEntry&) {
                // The lookup waits until a controller is made, so building the route does not
                // create the theme controller.
                return std::make_unique<DesignPreviewController>(services.get<ThemeController>());
            }};
}
