#include "host/main_engine_window.h"

#include "core/platform/plugin_registry.h"
#include "host/plugin_registrant.h"

#include <QQuickWindow>

MainEngineWindow::MainEngineWindow(EntryPoint entryPoint) : entryPoint_(std::move(entryPoint)) {}

bool MainEngineWindow::start()
{
    registerGeneratedPlugins(PluginRegistry::of(engine_));
    entryPoint_(engine_);
    return window() != nullptr;
}

QQuickWindow* MainEngineWindow::window() const
{
    const QList<QObject*> roots = engine_.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constFirst());
}
