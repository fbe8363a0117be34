/*
 * Builds the project detail route. Each controller gets a view model for the project named by the
 * projectId parameter, fed by the shared repositories, the task change service and the data change
 * notices. The order is fixed: make the view model, make the controller on it, hand over
 * ownership, then start the load.
 */
#include "routes/project_detail_route.h"

#include "core/router/route_entry.h"
#include "core/utils/detached_task.h"
#include "core/view_model/data_changes.h"
#include "features/auth/provider/user_session.h"
#include "features/content/repository/content_repository.h"
#include "features/project_detail/presentation/project_detail_page_controller.h"
#include "features/project_detail/provider/project_detail_view_model.h"
#include "features/projects/repository/milestone_repository.h"
#include "features/projects/repository/project_repository.h"
#include "features/tasks/repository/task_repository.h"
#include "features/tasks/service/task_change_service.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

using namespace route_helpers;

RoutePage projectDetailRoute(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {.source = qmlPage(QStringLiteral("features/project_detail/presentation/ProjectDetailPage.qml")),
            .createController = [&services, clock](RouteEntry& entry) {
                // Has no owner until setParent below, as the controller must exist before it can
                // become the parent.
                auto* viewModel = new ProjectDetailViewModel(
                    services.get<UserSession>(), entry.parameter(QStringLiteral("projectId")),
                    ProjectDetailViewModel::Repositories{services.get<ProjectRepository>(),
                                                         services.get<MilestoneRepository>(),
                                                         services.get<TaskRepository>(), services.get<ContentRepository>()},
                    services.get<TaskChangeService>(), services.get<DataChanges>(), clock);
                auto controller = std::make_unique<ProjectDetailPageController>(*viewModel, clock, syncNow(services));
                // From here the view model is deleted with the controller, as its QObject child.
                viewModel->setParent(controller.get());
                // Started without waiting, so the controller is returned even if the load is still
                // running.
                startDetached(viewModel->load());
                return controller;
            }};
}
