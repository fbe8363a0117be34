#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <chrono>

class QQuickWindow;

// Calls back once per displayed frame while it runs, with the time since its start. Tests and
// benchmarks drive their own ticks; the app's come from the window's frames.
class FrameTicker : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Counts from zero again; the first tick may come at any time after.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void tick(std::chrono::microseconds elapsed);
};

// Ticks on every frame the window prepares (its afterAnimating, on the UI thread) and asks the
// window for the next frame while it runs, so a running ticker keeps frames coming at the
// display's rate and an idle one costs nothing.
class WindowFrameTicker final : public FrameTicker {
    Q_OBJECT

public:
    explicit WindowFrameTicker(QQuickWindow& window, QObject* parent = nullptr);
    ~WindowFrameTicker() override;

    void start() override;
    void stop() override;
    bool isActive() const override { return bool(frames_); }

private:
    void onFrame();

    QPointer<QQuickWindow> window_;
    QMetaObject::Connection frames_;
    QElapsedTimer elapsed_;
};
