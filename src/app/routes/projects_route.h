/*
 * Declares the factory for the projects list page and controller.
 */
#pragma once

#include "core/router/route_page.h"

#include <memory>

class Clock;
class ServiceRegistry;

RoutePage projectsRoute(ServiceRegistry& services, std::shared_ptr<Clock> clock);
