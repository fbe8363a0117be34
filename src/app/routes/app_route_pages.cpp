/*
 * Collects the route factories' results into the table the router works from. Each factory is
 * called here once and gets the service registry plus, where its page needs them, the clock, the
 * frame scheduler or the plug-ins. A factory such as loginRoute looks services up only inside its
 * controller lambda, so calling it here creates none of them.
 */
#include "routes/app_route_pages.h"

#include "routes/ai_creation_route.h"
#include "routes/content_detail_route.h"
#include "routes/content_route.h"
#include "routes/design_preview_route.h"
#include "routes/inbox_conversion_route.h"
#include "routes/inbox_detail_route.h"
#include "routes/inbox_route.h"
#include "routes/login_route.h"
#include "routes/project_detail_route.h"
#include "routes/projects_route.h"
#include "routes/recording_route.h"
#include "routes/route_helpers.h"
#include "routes/settings_route.h"
#include "routes/shell_route.h"
#include "routes/tasks_route.h"
#include "routes/today_route.h"

using namespace route_helpers;

AppRouter::RoutePages appRoutePages(ServiceRegistry& services, PluginRegistry& plugins, FrameScheduler& frames,
                                    std::shared_ptr<Clock> clock)
{
    // The clock is copied into each call, not moved, since a move would hand the entries below it
    // a null pointer. The lambdas keep references to the services, so the registry must outlive
    // this table.
    return {
        {AppRoute::login, loginRoute(services)},
        {AppRoute::designPreview, designPreviewRoute(services)},
        {AppRoute::contentRecording, recordingRoute(services, clock)},
        {AppRoute::shell, shellRoute(services, clock)},
        {AppRoute::today, todayRoute(services, clock)},
        {AppRoute::inbox, inboxRoute(services)},
        {AppRoute::inboxConversion, inboxConversionRoute(services, frames)},
        {AppRoute::inboxDetail, inboxDetailRoute(services)},
        {AppRoute::tasks, tasksRoute(services, clock)},
        {AppRoute::projects, projectsRoute(services, clock)},
        {AppRoute::projectDetail, projectDetailRoute(services, clock)},
        {AppRoute::content, contentRoute(services, clock)},
        {AppRoute::aiCreation, aiCreationRoute(services, frames, clock)},
        {AppRoute::contentDetail, contentDetailRoute(services, clock)},
        {AppRoute::settings, settingsRoute(services, plugins)},
    };
}
