#pragma once

#include "core/router/route_page.h"

class PluginRegistry;
class ServiceRegistry;

// The settings page, opened at the area its "section" query value names. The AI provider settings
// are made on the page's first visit; the integrations area opens the web through `plugins`' URL
// opener.
RoutePage settingsRoute(ServiceRegistry& services, PluginRegistry& plugins);
