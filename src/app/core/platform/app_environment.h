#pragma once

#include "core/config/app_endpoints.h"
#include "core/platform/app_paths.h"
#include "core/platform/clock.h"

#include <memory>

// What the application takes from the process it runs in. `main` uses the standard environment;
// tests and tools replace any part (a temporary profile, a fake clock, loopback endpoints).
struct AppEnvironment {
    AppPaths paths = AppPaths::standard();
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    AppEndpoints endpoints = AppEndpoints::current();
    // The database worker's name; empty for the app's own. A test profile names its own, so a
    // worker that an earlier profile's pending jobs still hold is never joined.
    QString databaseWorker;
};
