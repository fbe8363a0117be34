#pragma once

#include "core/router/route_page.h"

#include <memory>

class Clock;
class ServiceRegistry;

// Full window, outside the shell: each visit gets a page controller owning a view model with a
// recording backend of its own, released with them when the page is popped.
RoutePage recordingRoute(ServiceRegistry& services, std::shared_ptr<Clock> clock);
