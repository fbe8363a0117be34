#pragma once

#include "core/platform/frame_ticker.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

// The scrolling of a teleprompter text: its owner starts, pauses and resets it; the view that shows
// the text attaches to it (one view at a time), reports the scroll range and the user's own
// scrolling, and shows `position`. While running, every frame advances the text by speed times the
// time since the previous frame, that step capped at 50 ms, so a late frame never makes the text
// leap; the first frame after a start only takes the time. The exact offset is kept between frames
// and the position jumps only when it moved by more than 0.01 px, and always onto the very end,
// where the scrolling pauses. A wheel or trackpad scroll while running moves the text and the next
// frame continues from there; a drag pauses. Without an attached view every operation does
// nothing and it never runs. Frames come from the view's window unless a ticker was given.
class TeleprompterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A teleprompter controller belongs to its page.")
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)

public:
    static constexpr std::chrono::microseconds longestStep{50'000};
    static constexpr double jumpThreshold = 0.01;

    explicit TeleprompterController(QObject* parent = nullptr);
    ~TeleprompterController() override;

    bool isRunning() const { return view_ && running_; }
    double position() const { return position_; }
    double speed() const { return speed_; }
    void setSpeed(double pixelsPerSecond);

    Q_INVOKABLE void start();
    Q_INVOKABLE void pause();
    // Pauses, then (once the view is laid out) back to the top.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void toggle();

    // The view's side.
    Q_INVOKABLE void attachView(QQuickItem* view);
    // Only the attached view detaches; it stops the scrolling.
    Q_INVOKABLE void detachView(QQuickItem* view);
    // The view is laid out: the positions the text may take. The position stays inside them.
    Q_INVOKABLE void setScrollRange(double minimum, double maximum);
    // The user scrolled the text to `position` (wheel, trackpad, a flick's momentum).
    Q_INVOKABLE void adoptUserPosition(double position);
    // The user grabbed the text.
    Q_INVOKABLE void pauseForUserDrag() { pause(); }

    // Replaces where frames come from (tests and benchmarks drive their own).
    void setFrameTicker(std::unique_ptr<FrameTicker> ticker);

signals:
    // Scrolling started (true) or stopped (false), by the owner, a drag or the end of the text.
    void runningChanged(bool running);
    void positionChanged();
    void speedChanged();

private:
    FrameTicker* ticker();
    void onTick(std::chrono::microseconds elapsed);
    void jumpTo(double position);
    void stopRunning();

    QPointer<QQuickItem> view_;
    std::unique_ptr<FrameTicker> ticker_;
    bool running_ = false;
    bool laidOut_ = false;
    double minimum_ = 0;
    double maximum_ = 0;
    double position_ = 0;
    double speed_ = 0;
    std::optional<std::chrono::microseconds> lastElapsed_;
    std::optional<double> offset_;
};
