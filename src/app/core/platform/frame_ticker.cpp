/*
 * Keeps a loop going in which each tick requests the next frame, until stop() drops the
 * connection.
 */
#include "core/platform/frame_ticker.h"

#include <QQuickWindow>

WindowFrameTicker::WindowFrameTicker(QQuickWindow& window, QObject* parent) : FrameTicker(parent), window_(&window) {}

WindowFrameTicker::~WindowFrameTicker()
{
    stop();
}

void WindowFrameTicker::start()
{
    // A second start() would otherwise leave two connections and tick twice per frame.
    stop();
    if (!window_) {
        return;
    }
    elapsed_.start();
    frames_ = connect(window_, &QQuickWindow::afterAnimating, this, &WindowFrameTicker::onFrame);
    window_->update();
}

void WindowFrameTicker::stop()
{
    disconnect(frames_);
    frames_ = {};
}

void WindowFrameTicker::onFrame()
{
    emit tick(std::chrono::microseconds(elapsed_.nsecsElapsed() / 1000));
    // A tick handler may have called stop(), which must end the loop here.
    if (frames_ && window_) {
        window_->update();
    }
}
