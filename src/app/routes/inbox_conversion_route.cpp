/*
 * Builds the route that converts one inbox entry, named by the inboxId parameter. Each controller
 * gets a new view model for that entry, next to the shared projects, content and inbox view
 * models. The entry's load starts at once, the projects reload waits for the next frame, and the
 * content and inbox lists reload together when the controller calls its reload callback.
 */
#include "routes/inbox_conversion_route.h"

#include "core/platform/frame_scheduler.h"
#include "core/router/route_entry.h"
#include "core/utils/detached_task.h"
#include "features/ai/repository/ai_provider_config_repository.h"
#include "features/ai/service/ai_provider_secret_service.h"
#include "features/content/provider/content_view_model.h"
#include "features/inbox/conversion/presentation/inbox_conversion_page_controller.h"
#include "features/inbox/conversion/provider/inbox_conversion_view_model.h"
#include "features/inbox/conversion/service/inbox_conversion_service.h"
#include "features/inbox/provider/inbox_view_model.h"
#include "features/inbox/repository/inbox_repository.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/settings/repository/settings_repository.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

#include <QCoro/QCoroTask>

using namespace route_helpers;

namespace {

// Both lists reload at the same time; done when both are.
QCoro::Task<> reloadBoth(ContentViewModel& contents, InboxViewModel& inbox)
{
    // A QCoro task starts running when it is called, so both reloads are under way before the
    // first await. Awaiting each call directly would run them in turn: reloads of 200 ms and 300
    // ms would take about 500 ms instead of 300.
    QCoro::Task<> contentsReload = contents.refresh();
    QCoro::Task<> inboxReload = inbox.refresh();
    // The order of the two awaits does not matter for the time taken; the second returns at once
    // if its reload is already done.
    co_await std::move(contentsReload);
    co_await std::move(inboxReload);
}

} // namespace

RoutePage inboxConversionRoute(ServiceRegistry& services, FrameScheduler& frames)
{
    return {.source = qmlPage(QStringLiteral("features/inbox/conversion/presentation/InboxConversionPage.qml")),
            .createController = [&services, &frames](RouteEntry& entry) {
                auto* viewModel = new InboxConversionViewModel(
                    entry.parameter(QStringLiteral("inboxId")),
                    InboxConversionViewModel::Services{
                        services.get<InboxRepository>(), services.get<SettingsRepository>(),
                        services.get<AiProviderConfigRepository>(), services.get<AiProviderSecretService>(),
                        services.get<InboxConversionService>()});
                // These three are the registry's shared objects, so the lambdas below may hold
                // references to them after this function returns, until the registry is torn down.
                auto& projects = services.get<ProjectsViewModel>();
                auto& contents = services.get<ContentViewModel>();
                auto& inbox = services.get<InboxViewModel>();
                auto controller = std::make_unique<InboxConversionPageController>(
                    InboxConversionPageController::Services{
                        *viewModel, projects, [&contents, &inbox] { return reloadBoth(contents, inbox); }});
                // Not awaited, so the page can appear while the entry is still loading.
                startDetached(viewModel->load());
                // The project pickers show the projects as they are now, without holding up the page.
                frames.afterNextFrame(*controller, [&projects] { startDetached(projects.refresh()); });
                return controller;
            }};
}
