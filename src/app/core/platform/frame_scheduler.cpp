#include "core/platform/frame_scheduler.h"

#include <QQuickWindow>

void WindowFrameScheduler::afterNextFrame(QObject& context, std::function<void()> callback)
{
    if (!window_) {
        QMetaObject::invokeMethod(&context, std::move(callback), Qt::QueuedConnection);
        return;
    }
    // frameSwapped comes from the render thread; the queued connection brings it to `context`.
    QObject::connect(window_, &QQuickWindow::frameSwapped, &context, std::move(callback),
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}
