#pragma once

#include "core/router/route_page.h"

class ServiceRegistry;

// The page of one material entry, over the shared inbox view model.
RoutePage inboxDetailRoute(ServiceRegistry& services);
