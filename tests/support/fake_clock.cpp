/*
 * Runs timers on simulated time. The clock and its timers share one Schedule, which holds the
 * current time and a list of pointers to the timers' states; starting or stopping a timer only
 * changes its own state, and advance() alone moves time and emits timeouts.
 */
#include "support/fake_clock.h"

#include <algorithm>

struct FakeClock::TimerState {
    bool active = false;
    bool singleShot = true;
    std::chrono::microseconds interval{0};
    Instant due;
    // Start number, which settles which of two timers due at the same instant fires first.
    quint64 order = 0;
    Timer* timer = nullptr;
};

struct FakeClock::Schedule {
    Instant now;
    quint64 nextOrder = 0;
    std::vector<TimerState*> timers;
};

namespace {

class FakeTimer final : public Timer {
public:
    // Sharing the schedule lets a timer outlive its clock. The list holds a plain pointer into
    // this object, so the destructor must take it out.
    explicit FakeTimer(std::shared_ptr<FakeClock::Schedule> schedule) : schedule_(std::move(schedule))
    {
        state_.timer = this;
        schedule_->timers.push_back(&state_);
    }

    ~FakeTimer() override { std::erase(schedule_->timers, &state_); }

    void start(std::chrono::milliseconds interval, bool singleShot) override
    {
        state_.active = true;
        state_.singleShot = singleShot;
        state_.interval = interval;
        // Starting a running timer again replaces its due time and moves it behind others due at
        // that instant.
        state_.due = schedule_->now + interval;
        state_.order = schedule_->nextOrder++;
    }

    void stop() override { state_.active = false; }
    bool isActive() const override { return state_.active; }

private:
    std::shared_ptr<FakeClock::Schedule> schedule_;
    FakeClock::TimerState state_;
};

} // namespace

FakeClock::FakeClock(Instant start) : schedule_(std::make_shared<Schedule>())
{
    schedule_->now = start;
}

Instant FakeClock::now() const
{
    return schedule_->now;
}

std::unique_ptr<Timer> FakeClock::createTimer()
{
    return std::make_unique<FakeTimer>(schedule_);
}

void FakeClock::advance(std::chrono::milliseconds duration)
{
    const Instant target = schedule_->now + duration;
    // Each round searches afresh, because a timeout handler may start, stop, create or destroy
    // timers. Advancing 25 ms with a repeating 10 ms timer fires at 10 and 20, then leaves the
    // clock at 25 and the timer due at 30.
    for (;;) {
        TimerState* next = nullptr;
        for (TimerState* timer : schedule_->timers) {
            if (timer->active && timer->due <= target
                && (!next || std::tie(timer->due, timer->order) < std::tie(next->due, next->order))) {
                next = timer;
            }
        }
        if (!next) {
            break;
        }
        // The time and the timer's state are settled before the signal, so a handler sees the due
        // time as now and may restart or destroy the timer; `next` isn't used after the emit.
        schedule_->now = next->due;
        if (next->singleShot) {
            next->active = false;
        } else {
            next->due += next->interval;
        }
        emit next->timer->timeout();
    }
    schedule_->now = target;
}

int FakeClock::activeTimers() const
{
    return int(std::count_if(schedule_->timers.begin(), schedule_->timers.end(),
                             [](const TimerState* timer) { return timer->active; }));
}

std::optional<Instant> FakeClock::nextDue() const
{
    std::optional<Instant> due;
    for (const TimerState* timer : schedule_->timers) {
        if (timer->active && (!due || timer->due < *due)) {
            due = timer->due;
        }
    }
    return due;
}
