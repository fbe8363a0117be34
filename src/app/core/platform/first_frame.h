#pragma once

#include <QObject>

#include <functional>

class QQuickWindow;

// Runs a callback once the first frame is on screen.
class FirstFrameScheduler {
public:
    virtual ~FirstFrameScheduler() = default;

    // Runs `callback` once, on `context`'s thread, after the first frame; never when `context` is
    // gone by then.
    virtual void afterFirstFrame(QObject& context, std::function<void()> callback) = 0;
};

// The first frame of a Qt Quick window: its first frameSwapped (emitted on the render thread,
// delivered to the callback's own thread).
class WindowFirstFrame final : public FirstFrameScheduler {
public:
    explicit WindowFirstFrame(QQuickWindow& window) : window_(window) {}

    void afterFirstFrame(QObject& context, std::function<void()> callback) override;

private:
    QQuickWindow& window_;
};
