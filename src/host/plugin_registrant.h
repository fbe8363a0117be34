#pragma once

class PluginRegistry;

// Registers the host's plug-ins that the application calls on the main engine: the deep-link
// receiver (part of every registry) and the URL opener.
void registerGeneratedPlugins(PluginRegistry& registry);
