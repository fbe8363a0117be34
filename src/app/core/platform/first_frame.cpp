/*
 * Waits for the window's next frameSwapped, which is the first only if none has happened yet.
 */
#include "core/platform/first_frame.h"

#include <QQuickWindow>

void WindowFirstFrame::afterFirstFrame(QObject& context, std::function<void()> callback)
{
    QObject::connect(&window_, &QQuickWindow::frameSwapped, &context, std::move(callback),
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}
