/*
 * Builds the tasks route over the shared tasks, today and projects view models. What the task
 * editor needs beyond these comes through callbacks: the milestones of a chosen project and a
 * freshly reloaded content list. Both are fetched when the controller asks for them, not when the
 * page is created.
 */
#include "routes/tasks_route.h"

#include "core/router/route_entry.h"
#include "features/content/provider/content_view_model.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/projects/provider/milestones_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/tasks/presentation/tasks_page_controller.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

using namespace route_helpers;

namespace {

// Reloads the content list and gives its items, for the task editor's content choice; none when
// the app closed during the reload.
QCoro::Task<QList<ContentItem>> reloadedContents(ContentViewModel& contents)
{
    // Set before the await, since the view model may be destroyed while the reload is suspended
    // and the reference would then dangle.
    const QPointer<ContentViewModel> alive(&contents);
    co_await contents.refresh();
    // An empty list can therefore mean either that there is no content or that the view model is
    // gone.
    co_return alive ? alive->items() : QList<ContentItem>();
}

} // namespace

RoutePage tasksRoute(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {.source = qmlPage(QStringLiteral("features/tasks/presentation/TasksPage.qml")),
            .createController = [&services, clock](RouteEntry&) {
                // Both references are to registry objects, so the callbacks may keep them after
                // this function returns.
                auto& milestones = services.get<MilestonesViewModel>();
                auto& contents = services.get<ContentViewModel>();
                return std::make_unique<TasksPageController>(
                    TasksPageController::Services{
                        services.get<TasksViewModel>(), services.get<TodayViewModel>(),
                        services.get<ProjectsViewModel>(),
                        [&milestones](QString projectId) { return milestones.milestonesOf(std::move(projectId)); },
                        [&contents] { return reloadedContents(contents); }, syncNow(services)},
                    clock);
            }};
}
