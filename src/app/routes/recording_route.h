#pragma once

#include "core/router/route_page.h"

#include <memory>

class Clock;
class ServiceRegistry;

// Full window, outside the shell: each visit gets a recording backend of its own, released with the
// view model when the page is popped.
RoutePage recordingRoute(ServiceRegistry& services, std::shared_ptr<Clock> clock);
