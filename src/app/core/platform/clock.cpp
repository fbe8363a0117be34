#include "core/platform/clock.h"

#include <QTimer>

namespace {

// Precise, because a coarse timer may fire early and callers treat an early tick as "not due".
class SystemTimer final : public Timer {
public:
    SystemTimer()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, &Timer::timeout);
    }

    void start(std::chrono::milliseconds interval, bool singleShot) override
    {
        timer_.setSingleShot(singleShot);
        timer_.start(interval);
    }

    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

Instant SystemClock::now() const
{
    return instant::now();
}

std::unique_ptr<Timer> SystemClock::createTimer()
{
    return std::make_unique<SystemTimer>();
}
