#pragma once

#include "core/router/route_page.h"

class ServiceRegistry;

// The material library's root page, over the shared inbox view model.
RoutePage inboxRoute(ServiceRegistry& services);
