#pragma once

#include "core/platform/app_environment.h"
#include "core/platform/engine_bootstrap.h"
#include "core/platform/frame_scheduler.h"
#include "service_registry.h"

#include <memory>

class AppLifecycle;
class AppStartupCoordinator;
class QQmlEngine;
class QQuickWindow;
class SystemAppearance;

// The wiring root of the main window. It owns the wiring list, whose entries are declared here in
// dependency order and created on first lookup (from a QML singleton or a later entry); the list
// lives as long as the main window's engine and is torn down with it, in reverse order. No entry is
// re-created on sign-in, sign-out or a change of user: everything reads the current user at each
// call.
class AppBootstrap final : public EngineBootstrap {
    Q_OBJECT

public:
    AppBootstrap(QQmlEngine& engine, AppEnvironment environment);
    ~AppBootstrap() override;

    // The bootstrap of the main window's engine; any other engine is a programming error.
    static AppBootstrap& of(QQmlEngine* engine);

    ServiceRegistry& services() { return services_; }
    const AppEnvironment& environment() const { return environment_; }
    AppRouter& router() override;
    // Once the root window exists: its frames pace the router's navigation notices, and the
    // start-up coordinator restores the previous session after the window's first frame and runs
    // the foreground sync. Later calls do nothing.
    void startUp(QQuickWindow& window);

protected:
    const AppTheme& initialTheme() override;
    void followTheme(ActiveTheme& theme) override;

private:
    void declareServices();

    AppEnvironment environment_;
    std::unique_ptr<SystemAppearance> systemAppearance_;
    WindowFrameScheduler frames_;
    ServiceRegistry services_;
    std::unique_ptr<AppLifecycle> lifecycle_;
    std::unique_ptr<AppStartupCoordinator> startup_;
};
