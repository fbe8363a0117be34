#include "support/next_frame.h"

#include "core/platform/frame_scheduler.h"
#include "core/utils/completer.h"

QCoro::Task<> nextFrame(QQuickWindow& window)
{
    WindowFrameScheduler frames;
    frames.attach(window);
    Completer<bool> swapped;
    QObject context;
    frames.afterNextFrame(context, [&swapped] { swapped.complete(true); });
    co_await swapped.wait();
}
