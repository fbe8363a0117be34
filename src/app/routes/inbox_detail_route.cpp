/*
 * Builds the inbox detail route: the controller gets the shared inbox view model, the id of the
 * entry to show, a sync action and three ways to navigate. The navigation callbacks wrap the
 * router, so the controller needs no router of its own.
 */
#include "routes/inbox_detail_route.h"

#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/router/route_entry.h"
#include "features/inbox/presentation/inbox_detail_page_controller.h"
#include "features/inbox/provider/inbox_view_model.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

#include <memory>

using namespace route_helpers;

namespace {

// The callbacks hold the router by reference, so it must outlive the controller that keeps them.
InboxDetailPageController::Navigation navigationOf(AppRouter& router)
{
    return {.back =
                [&router] {
                    if (router.canPop()) {
                        router.pop();
                    } else {
                        // With no page beneath to return to, going back leads to the inbox list
                        // instead.
                        router.go(AppRoutes::inbox);
                    }
                },
            .push = [&router](const QString& location) { router.push(location); },
            .go = [&router](const QString& location) { router.go(location); }};
}

} // namespace

RoutePage inboxDetailRoute(ServiceRegistry& services)
{
    return {.source = qmlPage(QStringLiteral("features/inbox/presentation/InboxDetailPage.qml")),
            .createController = [&services](RouteEntry& entry) {
                return std::make_unique<InboxDetailPageController>(
                    services.get<InboxViewModel>(), entry.parameter(QStringLiteral("inboxId")),
                    navigationOf(services.get<AppRouter>()), syncNow(services));
            }};
}
