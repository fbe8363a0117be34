/*
 * Declares the factory for the page that converts an inbox entry.
 */
#pragma once

#include "core/router/route_page.h"

class FrameScheduler;
class ServiceRegistry;

RoutePage inboxConversionRoute(ServiceRegistry& services, FrameScheduler& frames);
