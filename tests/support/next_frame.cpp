#include "support/next_frame.h"

#include "core/platform/frame_scheduler.h"
#include "core/utils/completer.h"

#include <QQuickWindow>

QCoro::Task<> nextFrame(QQuickWindow& window)
{
    WindowFrameScheduler frames;
    frames.attach(window);
    Completer<bool> swapped;
    QObject context;
    frames.afterNextFrame(context, [&swapped] { swapped.complete(true); });
    // A window with nothing to redraw renders no frame by itself.
    window.update();
    co_await swapped.wait();
}
