/*
 * Keeps two separate things: the shortest delay offered so far, which taking it clears, and a
 * single timer that moves only to an earlier due time. Cancelling stops the timer but leaves a
 * remembered delay in place.
 */
#include "features/sync/service/sync_follow_up.h"

#include "core/platform/clock.h"

#include <algorithm>

SyncFollowUp::SyncFollowUp(Clock& clock, QObject* parent)
    : QObject(parent), clock_(clock), timer_(clock.createTimer())
{
    connect(timer_.get(), &Timer::timeout, this, &SyncFollowUp::due);
}

SyncFollowUp::~SyncFollowUp() = default;

void SyncFollowUp::remember(std::chrono::milliseconds delay)
{
    remembered_ = remembered_ ? std::min(*remembered_, delay) : delay;
}

std::optional<std::chrono::milliseconds> SyncFollowUp::takeRemembered()
{
    return std::exchange(remembered_, std::nullopt);
}

void SyncFollowUp::waitAtMost(std::chrono::milliseconds delay)
{
    const Instant dueAt = clock_.now() + delay;
    // `dueAt_` counts only while the timer runs, since cancelling leaves it stale. With 2 s left,
    // a request for 5 s is ignored and one for 1 s restarts the timer.
    if (timer_->isActive() && dueAt_ <= dueAt) {
        return;
    }
    dueAt_ = dueAt;
    timer_->start(delay, true);
}

void SyncFollowUp::cancel()
{
    timer_->stop();
}
