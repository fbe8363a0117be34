#pragma once

#include <QQmlApplicationEngine>

#include <functional>

class QQuickWindow;

// The main window and its engine: registers the host's plug-ins on the engine, then runs the
// application's entry point on it. The engine, and with it the application's wiring, lives as long
// as this object.
class MainEngineWindow {
public:
    using EntryPoint = std::function<void(QQmlApplicationEngine&)>;

    explicit MainEngineWindow(EntryPoint entryPoint);

    // Runs the entry point; false when it produced no window.
    bool start();

    QQmlApplicationEngine& engine() { return engine_; }
    QQuickWindow* window() const;

private:
    EntryPoint entryPoint_;
    QQmlApplicationEngine engine_;
};
