/*
 * Describes the AI creation page: which QML document it shows and how its controller is made for
 * each visit. The factory builds a new view model and wraps a controller around it, starts the
 * initialisation without waiting, and leaves a project reload for after the next frame. The
 * registry and the frame scheduler are captured by reference and must outlive the returned
 * RoutePage.
 */
#include "routes/ai_creation_route.h"

#include "core/platform/frame_scheduler.h"
#include "core/utils/detached_task.h"
#include "features/ai/repository/ai_provider_config_repository.h"
#include "features/ai/service/ai_provider_secret_service.h"
#include "features/content/ai_creation/presentation/ai_content_creation_page_controller.h"
#include "features/content/ai_creation/provider/ai_creation_view_model.h"
#include "features/content/ai_creation/service/ai_content_creation_service.h"
#include "features/content/provider/content_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/settings/repository/settings_repository.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

using namespace route_helpers;

RoutePage aiCreationRoute(ServiceRegistry& services, FrameScheduler& frames, std::shared_ptr<Clock> clock)
{
    return {.source = qmlPage(QStringLiteral("features/content/ai_creation/presentation/AiContentCreationPage.qml")),
            .createController = [&services, &frames, clock](RouteEntry&) {
                auto* viewModel = new AiCreationViewModel({services.get<SettingsRepository>(),
                                                           services.get<AiProviderConfigRepository>(),
                                                           services.get<AiProviderSecretService>(),
                                                           services.get<AiContentCreationService>()});
                auto& projects = services.get<ProjectsViewModel>();
                auto& contents = services.get<ContentViewModel>();
                // The clock is copied and not moved out of the capture, because the factory can
                // run again for a later visit. The projects and contents are the registry's shared
                // view models.
                auto controller = std::make_unique<AiContentCreationPageController>(
                    AiContentCreationPageController::Services{*viewModel, projects,
                                                              [&contents] { return contents.refresh(); },
                                                              contentImportServices(services, clock)});
                // Begins only once the controller exists, and runs on by itself after its first
                // wait, so the controller is returned before the initialisation has necessarily
                // finished.
                startDetached(viewModel->initialize());
                // The pickers show the projects as they are now, without holding up the page.
                frames.afterNextFrame(*controller, [&projects] { startDetached(projects.refresh()); });
                return controller;
            }};
}
