/*
 * Forwards the GUI application's state changes through an object the caller owns, and tells
 * foreground states from the rest; destroying that object ends the forwarding.
 */
#include "core/platform/app_lifecycle.h"

#include <QGuiApplication>

std::unique_ptr<AppLifecycle> AppLifecycle::ofGuiApplication()
{
    auto lifecycle = std::make_unique<AppLifecycle>();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, lifecycle.get(), &AppLifecycle::stateChanged);
    return lifecycle;
}

bool AppLifecycle::isForeground(Qt::ApplicationState state)
{
    return state == Qt::ApplicationActive || state == Qt::ApplicationInactive;
}
