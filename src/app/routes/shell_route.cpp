/*
 * Builds the shell route, the frame around the app's main destinations. Its controller gets the
 * entry's shell navigation, the session, theme and clock, a logout action and a table of reloads,
 * one for each destination with a list. The same navigation object also goes to the QML page as a
 * property, so page and controller act on one state.
 */
#include "routes/shell_route.h"

#include "core/platform/clock.h"
#include "core/router/route_entry.h"
#include "core/router/shell_branch.h"
#include "core/router/shell_navigation.h"
#include "core/theme/theme_controller.h"
#include "features/auth/provider/auth_controller.h"
#include "features/auth/provider/user_session.h"
#include "features/content/provider/content_view_model.h"
#include "features/dashboard/presentation/dashboard_shell_controller.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/inbox/provider/inbox_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

using namespace route_helpers;

namespace {

// The lists a destination reloads when it is chosen; the settings reload nothing.
DashboardShellController::BranchReloads branchReloads(ServiceRegistry& services)
{
    // Slots are filled by branch index, so the table does not depend on the order of the lines
    // below; the settings slot stays as it was constructed.
    DashboardShellController::BranchReloads reloads;
    using ShellBranches::indexOf;
    // Each lambda looks its view model up when it runs, so filling the table creates none of them.
    reloads[indexOf(ShellBranch::Today)] = [&services] { return services.get<TodayViewModel>().refresh(); };
    reloads[indexOf(ShellBranch::Inbox)] = [&services] { return services.get<InboxViewModel>().refresh(); };
    reloads[indexOf(ShellBranch::Tasks)] = [&services] { return services.get<TasksViewModel>().refresh(); };
    reloads[indexOf(ShellBranch::Projects)] = [&services] { return services.get<ProjectsViewModel>().refresh(); };
    // Content alone syncs before it reloads; the other four only refresh.
    reloads[indexOf(ShellBranch::Content)] = [&services] {
        return services.get<ContentViewModel>().syncThenRefresh();
    };
    return reloads;
}

} // namespace

RoutePage shellRoute(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {qmlPage(QStringLiteral("features/dashboard/presentation/DashboardShell.qml")),
            [&services, clock](RouteEntry& entry) {
                // The entry's shell is dereferenced here without a check, so this page must be
                // used for entries that have one.
                return std::make_unique<DashboardShellController>(
                    *entry.shell(),
                    DashboardShellController::Services{
                        services.get<UserSession>(), services.get<ThemeController>(), *clock,
                        [&services] { return services.get<AuthController>().logout(); }, branchReloads(services)});
            },
            [](const RouteEntry& entry) {
                // The key is the name of the QML property that receives the navigation object.
                return QVariantMap{{QStringLiteral("navigation"), QVariant::fromValue(entry.shell())}};
            }};
}
