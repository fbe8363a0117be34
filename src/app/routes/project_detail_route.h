#pragma once

#include "core/router/route_page.h"

#include <memory>

class Clock;
class ServiceRegistry;

// Each visit gets its own view model, loaded at once and owned by the page's controller.
RoutePage projectDetailRoute(ServiceRegistry& services, std::shared_ptr<Clock> clock);
