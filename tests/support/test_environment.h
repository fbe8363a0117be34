#pragma once

#include "core/platform/app_environment.h"
#include "support/fake_clock.h"

#include <QTemporaryDir>

#include <memory>

// A throwaway profile for one test: its own documents, support and temporary directories, a fake
// clock, and endpoints that are not configured unless the test sets its own.
class TestProfile {
public:
    // 2025-03-03 09:00 UTC, a Monday.
    static Instant defaultStart();

    TestProfile();

    AppEnvironment environment() const;
    const AppPaths& paths() const { return paths_; }
    const std::shared_ptr<FakeClock>& clock() const { return clock_; }

    void setEndpoints(const AppEndpoints& endpoints) { endpoints_ = endpoints; }

private:
    QTemporaryDir directory_;
    AppPaths paths_;
    std::shared_ptr<FakeClock> clock_;
    AppEndpoints endpoints_;
};
