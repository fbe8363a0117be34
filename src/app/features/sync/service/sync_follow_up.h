#pragma once

#include "core/utils/instant.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

class Clock;
class Timer;

// The follow-up pass of the sync coordinator. During a pass, `remember` keeps the shortest delay
// offered (a record not due yet, a retried push, a readiness failure); at the end of the pass the
// coordinator takes it and `waitAtMost` it. At most one wait is ever pending, the earliest due:
// a later request never postpones it, an earlier one brings it forward. The wait runs on the
// clock's precise timer, so it never ends before the record it waits for is due. `due` fires once
// per wait.
class SyncFollowUp : public QObject {
    Q_OBJECT

public:
    explicit SyncFollowUp(Clock& clock, QObject* parent = nullptr);
    ~SyncFollowUp() override;

    void remember(std::chrono::milliseconds delay);
    // The shortest delay remembered since the last take; none when nothing was offered.
    std::optional<std::chrono::milliseconds> takeRemembered();
    void waitAtMost(std::chrono::milliseconds delay);
    // Drops the pending wait, if any.
    void cancel();

signals:
    void due();

private:
    Clock& clock_;
    std::unique_ptr<Timer> timer_;
    Instant dueAt_;
    std::optional<std::chrono::milliseconds> remembered_;
};
