/*
 * Builds the Today route, giving its controller the shared Today view model, a sync action and the
 * clock.
 */
#include "routes/today_route.h"

#include "core/router/route_entry.h"
#include "features/dashboard/presentation/today_page_controller.h"
#include "features/dashboard/provider/today_view_model.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

using namespace route_helpers;

RoutePage todayRoute(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {.source = qmlPage(QStringLiteral("features/dashboard/presentation/TodayPage.qml")),
            .createController = [&services, clock](RouteEntry&) {
                // Only the controller is new for each visit; the view model stays in the registry
                // between visits.
                return std::make_unique<TodayPageController>(services.get<TodayViewModel>(), syncNow(services), clock);
            }};
}
