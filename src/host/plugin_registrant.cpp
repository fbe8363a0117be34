#include "host/plugin_registrant.h"

#include "core/platform/plugin_registry.h"
#include "host/desktop_url_opener.h"

void registerGeneratedPlugins(PluginRegistry& registry)
{
    registry.registerUrlOpener(std::make_unique<DesktopUrlOpener>());
}
