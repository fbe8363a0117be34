#pragma once

#include "core/router/app_router.h"

#include <memory>

class Clock;
class ServiceRegistry;

// The page of every route and the view model the router makes for each visit, built from the
// wiring list when the route is visited (never while the list builds the router). Pages still to be
// built stand in with their title.
AppRouter::RoutePages appRoutePages(ServiceRegistry& services, std::shared_ptr<Clock> clock);
