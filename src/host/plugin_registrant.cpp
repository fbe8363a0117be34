/*
 * Connects the link source to the registry's receiver and hands the registry its URL opener.
 */
#include "host/plugin_registrant.h"

#include "core/platform/plugin_registry.h"
#include "host/deep_link_source.h"
#include "host/desktop_url_opener.h"

void registerGeneratedPlugins(PluginRegistry& registry, DeepLinkSource* deepLinks)
{
    // Without a source the receiver still exists, but nothing feeds it from here.
    if (deepLinks) {
        QObject::connect(deepLinks, &DeepLinkSource::received, &registry.deepLinks(), &DeepLinkReceiver::deliver);
    }
    registry.registerUrlOpener(std::make_unique<DesktopUrlOpener>());
}
