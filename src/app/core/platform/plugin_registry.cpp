/*
 * Finds the registry among the engine's direct children, or creates it there; the engine deletes
 * it.
 */
#include "core/platform/plugin_registry.h"

#include <QQmlEngine>

PluginRegistry& PluginRegistry::of(QQmlEngine& engine)
{
    auto* registry = engine.findChild<PluginRegistry*>(QString(), Qt::FindDirectChildrenOnly);
    if (!registry) {
        registry = new PluginRegistry(&engine);
    }
    return *registry;
}
