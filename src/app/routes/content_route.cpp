#include "routes/content_route.h"

#include "core/router/route_entry.h"
#include "features/content/presentation/content_editor_model.h"
#include "features/content/presentation/content_page_controller.h"
#include "features/content/provider/content_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/settings/provider/settings_view_model.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

using namespace route_helpers;

namespace {

// Reloads the projects and gives them, for the content editor's project choice; none when the app
// closed during the reload.
QCoro::Task<QList<Project>> reloadedProjects(ProjectsViewModel& projects)
{
    const QPointer<ProjectsViewModel> alive(&projects);
    co_await projects.refresh();
    co_return alive ? alive->projects() : QList<Project>();
}

// The blank content editor starts from the user's content defaults, or the built-in ones before
// the settings are loaded.
ContentEditorModel::Defaults contentEditorDefaults(const SettingsViewModel& settings)
{
    if (!settings.settings()) {
        return {};
    }
    const UserSettings& stored = *settings.settings();
    return {stored.defaultInitialStatus, stored.defaultTargetPlatforms, stored.defaultContentType};
}

} // namespace

RoutePage contentRoute(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {.source = qmlPage(QStringLiteral("features/content/presentation/ContentPage.qml")),
            .createController = [&services, clock](RouteEntry&) {
                auto& projects = services.get<ProjectsViewModel>();
                auto& settings = services.get<SettingsViewModel>();
                return std::make_unique<ContentPageController>(
                    ContentPageController::Services{services.get<ContentViewModel>(),
                                                    [&projects] { return reloadedProjects(projects); },
                                                    [&settings] { return contentEditorDefaults(settings); },
                                                    contentImportServices(services, clock)},
                    syncNow(services));
            }};
}
