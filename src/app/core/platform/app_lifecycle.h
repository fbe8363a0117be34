#pragma once

#include <QObject>

#include <memory>

// The application's lifecycle as the app follows it: a source of state changes. The running app
// forwards QGuiApplication::applicationStateChanged; tests emit `stateChanged` themselves.
class AppLifecycle : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Follows the process's QGuiApplication, which must exist.
    static std::unique_ptr<AppLifecycle> ofGuiApplication();

    // Active (resumed) and inactive (visible, another application has the focus) count as the
    // foreground; hidden and suspended do not.
    static bool isForeground(Qt::ApplicationState state);

signals:
    void stateChanged(Qt::ApplicationState state);
};
