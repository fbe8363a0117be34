/*
 * Declares the factory for the login page and its controller.
 */
#pragma once

#include "core/router/route_page.h"

class ServiceRegistry;

RoutePage loginRoute(ServiceRegistry& services);
