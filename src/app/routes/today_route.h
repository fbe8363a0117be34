#pragma once

#include "core/router/route_page.h"

#include <memory>

class Clock;
class ServiceRegistry;

// The page reads the app-wide Today view model; its refresh waits for a sync pass first.
RoutePage todayRoute(ServiceRegistry& services, std::shared_ptr<Clock> clock);
