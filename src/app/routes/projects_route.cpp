/*
 * Builds the projects list route over the shared projects and tasks view models, so a new visit
 * finds the state they already hold.
 */
#include "routes/projects_route.h"

#include "core/router/route_entry.h"
#include "features/projects/presentation/projects_page_controller.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

#include <utility>

using namespace route_helpers;

RoutePage projectsRoute(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {.source = qmlPage(QStringLiteral("features/projects/presentation/ProjectsPage.qml")),
            .createController = [&services, clock = std::move(clock)](RouteEntry&) {
                // The captured clock is copied, not moved, because this lambda runs again for
                // later visits and must keep its own pointer.
                return std::make_unique<ProjectsPageController>(
                    services.get<ProjectsViewModel>(), services.get<TasksViewModel>(), clock, syncNow(services));
            }};
}
