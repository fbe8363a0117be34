#pragma once

#include "core/router/app_router.h"

#include <memory>

class Clock;
class FrameScheduler;
class PluginRegistry;
class ServiceRegistry;

// The page of every route and the view model the router makes for each visit, built from the
// wiring list when the route is visited (never while the list builds the router).
// `plugins` are the host's plug-ins of the main window's engine; `frames` paces work a page starts
// after its first frame.
AppRouter::RoutePages appRoutePages(ServiceRegistry& services, PluginRegistry& plugins, FrameScheduler& frames,
                                    std::shared_ptr<Clock> clock);
