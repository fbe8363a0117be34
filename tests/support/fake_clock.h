#pragma once

#include "core/platform/clock.h"

#include <memory>
#include <optional>
#include <vector>

// A clock that moves only when a test says so. Timers fire in due order, each at its own due
// time, while `advance` walks the clock forward.
class FakeClock final : public Clock {
public:
    explicit FakeClock(Instant start);

    Instant now() const override;
    std::unique_ptr<Timer> createTimer() override;

    void advance(std::chrono::milliseconds duration);
    // Timers that are running now.
    int activeTimers() const;
    // When the next running timer is due; none when none runs.
    std::optional<Instant> nextDue() const;

    struct TimerState;
    struct Schedule;

private:
    std::shared_ptr<Schedule> schedule_;
};
