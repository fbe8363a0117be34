/*
 * Builds the inbox list route; its controller gets the shared inbox view model, a callback that
 * opens a location, and a sync action.
 */
#include "routes/inbox_route.h"

#include "core/router/app_router.h"
#include "core/router/route_entry.h"
#include "features/inbox/presentation/inbox_page_controller.h"
#include "features/inbox/provider/inbox_view_model.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

#include <memory>

using namespace route_helpers;

RoutePage inboxRoute(ServiceRegistry& services)
{
    return {.source = qmlPage(QStringLiteral("features/inbox/presentation/InboxPage.qml")),
            .createController = [&services](RouteEntry&) {
                // The callback pushes rather than goes, so the list stays beneath the opened page
                // and can be popped back to.
                auto& router = services.get<AppRouter>();
                return std::make_unique<InboxPageController>(
                    services.get<InboxViewModel>(), [&router](const QString& location) { router.push(location); },
                    syncNow(services));
            }};
}
