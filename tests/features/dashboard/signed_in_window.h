#pragma once

#include "support/qml_harness.h"

class AppRouter;
class DashboardShellController;
class QQuickItem;

// The main window of the creator-week user, restored offline and showing the shell, at a width.
class SignedInWindow {
public:
    // Lets the loads still in flight end before the app goes.
    ~SignedInWindow();

    // Fails the calling test (through its return value) when the shell never shows.
    bool open(int width = 1300);
    void resize(int width);

    AppRouter& router();
    DashboardShellController& shellController();
    QmlHarness& harness() { return harness_; }
    // The shell's item of that name; null when there is none or it is hidden.
    QQuickItem* visibleItem(const QString& objectName) const;

private:
    QmlHarness harness_;
};
