/*
 * Turns frame times into scroll positions. `start` opens a run and wakes the ticker, `onTick`
 * advances the exact `offset_` and hands it to `jumpTo`, the one place that changes `position_`,
 * and `stopRunning` closes the run after a pause, a lost view or the end of the text. `position_`
 * is what the view shows, while `offset_` also holds movement too small to show yet. A view has to
 * attach and then report its range before frames move anything.
 */
#include "features/content/recording/presentation/teleprompter_controller.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>

TeleprompterController::TeleprompterController(QObject* parent) : QObject(parent) {}

TeleprompterController::~TeleprompterController() = default;

void TeleprompterController::setSpeed(double pixelsPerSecond)
{
    if (speed_ == pixelsPerSecond) {
        return;
    }
    speed_ = pixelsPerSecond;
    emit speedChanged();
}

void TeleprompterController::start()
{
    if (!view_ || running_) {
        return;
    }
    running_ = true;
    emit runningChanged(true);
    lastElapsed_.reset();
    // Without a layout there is no offset yet; `onTick` then begins from `position_`.
    offset_ = laidOut_ ? std::optional(position_) : std::nullopt;
    if (FrameTicker* frames = ticker()) {
        frames->start();
    }
}

void TeleprompterController::pause()
{
    if (!view_ || !running_) {
        return;
    }
    stopRunning();
}

void TeleprompterController::stopRunning()
{
    if (ticker_) {
        ticker_->stop();
    }
    lastElapsed_.reset();
    offset_.reset();
    running_ = false;
    emit runningChanged(false);
}

void TeleprompterController::reset()
{
    pause();
    if (view_ && laidOut_) {
        offset_ = minimum_;
        jumpTo(minimum_);
    }
}

void TeleprompterController::toggle()
{
    if (isRunning()) {
        pause();
    } else {
        start();
    }
}

void TeleprompterController::attachView(QQuickItem* view)
{
    if (view_ == view) {
        return;
    }
    // A run is not carried over to another view. The new one must also report its own range before
    // frames count again.
    if (view_ && running_) {
        stopRunning();
    }
    view_ = view;
    laidOut_ = false;
}

void TeleprompterController::detachView(QQuickItem* view)
{
    if (!view_ || view_ != view) {
        return;
    }
    if (running_) {
        stopRunning();
    }
    view_ = nullptr;
    laidOut_ = false;
}

void TeleprompterController::setScrollRange(double minimum, double maximum)
{
    laidOut_ = true;
    minimum_ = minimum;
    // `std::clamp` needs its low bound to be no greater than its high one, so 0 and -40 become 0
    // and 0.
    maximum_ = std::max(minimum, maximum);
    const double inside = std::clamp(position_, minimum_, maximum_);
    if (inside != position_) {
        if (offset_) {
            offset_ = inside;
        }
        jumpTo(inside);
    }
}

void TeleprompterController::adoptUserPosition(double position)
{
    // A live offset has to follow, or the next frame would take the text back to where it was.
    if (offset_) {
        offset_ = position;
    }
    jumpTo(position);
}

void TeleprompterController::setFrameTicker(std::unique_ptr<FrameTicker> ticker)
{
    ticker_ = std::move(ticker);
    connect(ticker_.get(), &FrameTicker::tick, this, &TeleprompterController::onTick);
    if (running_) {
        ticker_->start();
    }
}

FrameTicker* TeleprompterController::ticker()
{
    if (!ticker_ && view_ && view_->window()) {
        setFrameTicker(std::make_unique<WindowFrameTicker>(*view_->window()));
    }
    return ticker_.get();
}

void TeleprompterController::onTick(std::chrono::microseconds elapsed)
{
    if (!running_) {
        return;
    }
    // The time is noted even before the layout, so the first step after it covers one frame and
    // not the whole wait.
    if (!laidOut_) {
        lastElapsed_ = elapsed;
        return;
    }
    const std::optional<std::chrono::microseconds> previous = lastElapsed_;
    lastElapsed_ = elapsed;
    if (!previous) {
        return;
    }
    // A time that runs backwards counts as no step. At 60 px/s a gap of 200 ms counts as 50 ms and
    // moves the text 3 px.
    const auto step = std::clamp(elapsed - *previous, std::chrono::microseconds(0), longestStep);
    const double seconds = double(step.count()) / 1e6;
    const double next = std::clamp(offset_.value_or(position_) + speed_ * seconds, minimum_, maximum_);
    // Small steps add up here: at 0.3 px/s and 16 ms a frame each adds 0.0048 px, so the position
    // first jumps on the third step, at 0.0144 px.
    offset_ = next;
    const bool atEnd = next >= maximum_;
    // The last step lands on the end itself, however small it is.
    if (std::abs(next - position_) > jumpThreshold || (atEnd && next != position_)) {
        jumpTo(next);
    }
    if (atEnd) {
        stopRunning();
    }
}

void TeleprompterController::jumpTo(double position)
{
    if (position_ == position) {
        return;
    }
    position_ = position;
    emit positionChanged();
}
