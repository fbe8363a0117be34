/*
 * Declares the factory that makes the AI creation route's page description.
 */
#pragma once

#include "core/router/route_page.h"

#include <memory>

class Clock;
class FrameScheduler;
class ServiceRegistry;

RoutePage aiCreationRoute(ServiceRegistry& services, FrameScheduler& frames, std::shared_ptr<Clock> clock);
