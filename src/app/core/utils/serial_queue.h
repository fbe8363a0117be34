#pragma once

#include "core/utils/completer.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

// Runs asynchronous steps one after another, in the order they were queued, on the thread that
// queues them. A step starts once every step queued before it has ended, successfully or not, and
// the task that `run` returns ends with that step's own outcome: a failed step never blocks the
// ones behind it. Any number of steps may wait; none is dropped or merged. The queue may be
// destroyed while steps wait: they still run in order, so a step must check that whatever it
// uses is still there.
class SerialQueue {
public:
    [[nodiscard]] QCoro::Task<> run(std::function<QCoro::Task<>()> step);

private:
    // Completes when the last queued step has ended.
    std::shared_ptr<Completer<bool>> tail_;
};
