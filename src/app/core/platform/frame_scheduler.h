#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <functional>

// Runs callbacks at the end of the next frame, so that what they notify is rebuilt after the frame
// that showed a change and not during it. It never asks for a frame of its own.
class FrameScheduler {
public:
    virtual ~FrameScheduler() = default;

    // Runs `callback` once, on `context`'s thread, after the next frame; never when `context` is
    // gone by then.
    virtual void afterNextFrame(QObject& context, std::function<void()> callback) = 0;
};

// The frames of the main window once it exists. Before that nothing is drawn, so a callback runs
// at the event loop's next turn instead.
class WindowFrameScheduler final : public FrameScheduler {
public:
    void attach(QQuickWindow& window) { window_ = &window; }

    void afterNextFrame(QObject& context, std::function<void()> callback) override;

private:
    QPointer<QQuickWindow> window_;
};
