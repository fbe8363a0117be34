/*
 * Builds the recording route for the content item named by the contentId parameter. A new view
 * model goes to the controller, which then starts its load, while the recording preferences view
 * model is shared through the registry.
 */
#include "routes/recording_route.h"

#include "core/platform/clock.h"
#include "core/router/route_entry.h"
#include "core/utils/detached_task.h"
#include "features/content/recording/presentation/recording_mode_page_controller.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"
#include "features/content/recording/provider/recording_view_model.h"
#include "features/content/recording/repository/teleprompter_preferences_repository.h"
#include "features/content/recording/service/recording_permission_service.h"
#include "features/content/recording/service/recording_service.h"
#include "features/content/repository/content_repository.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

using namespace route_helpers;

RoutePage recordingRoute(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {.source = qmlPage(QStringLiteral("RecordingRoutePage.qml")),
            .createController = [&services, clock](RouteEntry& entry) {
                // The factory's create() is called for each visit, so two visits do not share one
                // recording service. The clock is passed by reference; the shared pointer captured
                // by this lambda keeps it alive.
                auto viewModel = std::make_unique<RecordingViewModel>(
                    entry.parameter(QStringLiteral("contentId")), services.get<ContentRepository>(),
                    services.get<TeleprompterPreferencesRepository>(), services.get<RecordingServiceFactory>().create(),
                    services.get<RecordingPermissionService>(), *clock);
                auto controller = std::make_unique<RecordingModePageController>(
                    std::move(viewModel), services.get<RecordingPreferencesViewModel>());
                // The local pointer is null after the move above, so the load has to go through
                // the controller.
                startDetached(controller->viewModel()->load());
                return controller;
            }};
}
