#pragma once

#include "core/utils/instant.h"

#include <QObject>

#include <chrono>
#include <memory>

// A timer driven by its Clock, so tests can move time forward instead of waiting.
class Timer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Restarts the count when already running.
    virtual void start(std::chrono::milliseconds interval, bool singleShot) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();
};

// The time source of everything that waits or stamps: the system clock in the app, a fake one in
// tests.
class Clock {
public:
    virtual ~Clock() = default;

    virtual Instant now() const = 0;
    virtual std::unique_ptr<Timer> createTimer() = 0;
};

class SystemClock final : public Clock {
public:
    Instant now() const override;
    std::unique_ptr<Timer> createTimer() override;
};
