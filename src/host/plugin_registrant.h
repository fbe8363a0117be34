#pragma once

class DeepLinkSource;
class PluginRegistry;

// Registers the host's plug-ins that the application calls on the main engine: the URL opener,
// and the deep-link receiver (part of every registry), fed from `deepLinks` when there is one.
void registerGeneratedPlugins(PluginRegistry& registry, DeepLinkSource* deepLinks = nullptr);
