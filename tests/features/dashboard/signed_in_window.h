#pragma once

#include "support/qml_harness.h"

#include <memory>

class AppRouter;
class DashboardShellController;
class QQuickItem;

// The main window of the creator-week user, restored offline and showing the shell, at a width.
class SignedInWindow {
public:
    // Settles, unless closed already.
    ~SignedInWindow();

    // Fails the calling test (through its return value) when the shell never shows.
    bool open(int width = 1300);
    void resize(int width);
    // Lets the loads in flight end.
    void settle();
    // Closes the app at once, whatever is in flight: the engine goes, and the app's objects with it.
    void close();

    AppRouter& router();
    DashboardShellController& shellController();
    QmlHarness& harness() { return *harness_; }
    // The shell's item of that name; null when there is none or it is hidden.
    QQuickItem* visibleItem(const QString& objectName) const;

private:
    std::unique_ptr<QmlHarness> harness_ = std::make_unique<QmlHarness>();
};
