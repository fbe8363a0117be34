/*
 * Queues frame callbacks and runs them in order of registration when the test ends the frame.
 */
#pragma once

#include "core/platform/frame_scheduler.h"

#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

// Frames that end only when the test says so: callbacks wait for `endFrame`.
class FakeFrames final : public FrameScheduler {
public:
    void afterNextFrame(QObject& context, std::function<void()> callback) override
    {
        waiting_.emplace_back(&context, std::move(callback));
    }

    int waiting() const { return int(waiting_.size()); }

    void endFrame()
    {
        // The queue is emptied before the callbacks run, so one that registers again waits for the
        // next frame and cannot disturb this loop.
        auto due = std::exchange(waiting_, {});
        for (auto& [context, callback] : due) {
            if (context) {
                callback();
            }
        }
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
};
