#pragma once

#include "core/platform/frame_ticker.h"

#include <chrono>

// Frames on demand: a test or benchmark says when each one comes, counted from the last start.
class ManualFrameTicker final : public FrameTicker {
    Q_OBJECT

public:
    void start() override
    {
        active_ = true;
        elapsed_ = std::chrono::microseconds(0);
        ++starts;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }

    // The next frame, `interval` after the previous one; nothing while stopped.
    void frameAfter(std::chrono::microseconds interval)
    {
        if (!active_) {
            return;
        }
        elapsed_ += interval;
        emit tick(elapsed_);
    }

    int starts = 0;

private:
    bool active_ = false;
    std::chrono::microseconds elapsed_{0};
};
