/*
 * Builds the content detail route, whose controller gets a view model made for the visited content
 * item. The controller reaches the rest of the app through callbacks: one reads the teleprompter
 * preferences, one opens another location and waits for its result, and one starts a sync. The
 * first two are coroutines, so they must allow for objects that go away while they are suspended.
 */
#include "routes/content_detail_route.h"

#include "core/router/app_router.h"
#include "core/router/route_entry.h"
#include "core/utils/detached_task.h"
#include "core/view_model/data_changes.h"
#include "features/auth/provider/user_session.h"
#include "features/content/presentation/content_detail_page_controller.h"
#include "features/content/provider/content_detail_view_model.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"
#include "features/content/recording/service/teleprompter_window_service.h"
#include "features/content/repository/content_repository.h"
#include "features/content/repository/content_source_repository.h"
#include "features/projects/repository/milestone_repository.h"
#include "features/projects/repository/project_repository.h"
#include "features/tasks/repository/task_repository.h"
#include "features/tasks/service/task_change_service.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>

#include <optional>

using namespace route_helpers;

namespace {

// The user's teleprompter defaults, read first when they have not been yet; none when the app
// closed during the read.
QCoro::Task<std::optional<TeleprompterPreferences>> loadedPreferences(RecordingPreferencesViewModel& preferences)
{
    // The guard is taken before the first suspension, because the reference may dangle by the time
    // the coroutine resumes. A QPointer turns null when its object is destroyed.
    const QPointer<RecordingPreferencesViewModel> alive(&preferences);
    if (!preferences.hasPreferences()) {
        co_await preferences.refresh();
    }
    // Only the guard is used after the await, not the reference.
    co_return alive ? alive->preferences() : std::nullopt;
}

// Pushes the location and completes with the value its page is closed with (none when the location
// was redirected elsewhere).
QCoro::Task<QVariant> closedValue(AppRouter& router, QString location)
{
    // The location is a by-value parameter, so the coroutine frame keeps its own copy while the
    // pushed page stays open.
    RouteEntry* entry = router.push(location);
    if (!entry) {
        co_return QVariant();
    }
    // Nothing suspends between the push and this wait, so a close that comes on a later turn of
    // the event loop is not missed.
    co_return co_await qCoro(entry, &RouteEntry::closed);
}

} // namespace

RoutePage contentDetailRoute(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {.source = qmlPage(QStringLiteral("features/content/presentation/ContentDetailPage.qml")),
            .createController = [&services, clock](RouteEntry& entry) {
                // The view model must exist before the controller, whose services refer to it; it
                // has no owner until setParent below.
                auto* viewModel = new ContentDetailViewModel(
                    services.get<UserSession>(), entry.parameter(QStringLiteral("contentId")),
                    ContentDetailViewModel::Repositories{
                        services.get<ContentRepository>(), services.get<ProjectRepository>(),
                        services.get<MilestoneRepository>(), services.get<TaskRepository>(),
                        services.get<ContentSourceRepository>()},
                    services.get<TaskChangeService>(), services.get<DataChanges>());
                // Refers to the registry's object, not to a local, so the lambda below can still
                // use it after this function has returned.
                auto& preferences = services.get<RecordingPreferencesViewModel>();
                auto controller = std::make_unique<ContentDetailPageController>(
                    ContentDetailPageController::Services{
                        *viewModel, services.get<TeleprompterWindowService>(),
                        [&preferences] { return loadedPreferences(preferences); },
                        [&services](QString location) {
                            return closedValue(services.get<AppRouter>(), std::move(location));
                        },
                        contentImportServices(services, clock)},
                    clock, syncNow(services));
                // As a QObject child, the view model is deleted after the controller's own
                // destructor body and members are done, so they can still use it.
                viewModel->setParent(controller.get());
                // Not awaited: the controller is returned without waiting for the load to finish.
                startDetached(viewModel->load());
                return controller;
            }};
}
