#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRectF>

#include <functional>
#include <memory>

class ChannelMessenger;

// One opening of the floating teleprompter: an engine of its own named "ostrel.teleprompter",
// running the teleprompter entry point, whose window becomes the panel: a frameless tool window
// that stays on top of other applications' windows, is shown without taking the focus from the
// application in front (it takes it only when clicked), and with click-through lets every mouse
// event fall to the windows below it. It has no plug-ins; its only link to the host is its
// channel messenger. Destroying it shuts the engine down.
class TeleprompterPanel : public QObject {
    Q_OBJECT

public:
    using EntryPoint = std::function<void(QQmlApplicationEngine&)>;
    static constexpr QSize minimumSize{360, 420};

    // Runs `prepare` on the new engine's messenger (the host's handler goes in before the entry
    // point runs), then the entry point. None when the entry point produced no window.
    static std::unique_ptr<TeleprompterPanel> start(const EntryPoint& entryPoint,
                                                     const std::function<void(ChannelMessenger&)>& prepare);
    ~TeleprompterPanel() override;

    QQmlApplicationEngine& engine() { return *engine_; }
    ChannelMessenger& messenger();
    QQuickWindow* window() const { return window_; }

    void setTitle(const QString& title);
    void setClickThrough(bool enabled);
    QRectF frame() const;
    void setFrame(const QRectF& frame);
    // Shows the panel in front of every other window without activating it.
    void bringToFront();
    // Hides the window; the engine goes with this object.
    void hide();

signals:
    // The user moved or resized the panel.
    void frameChanged();
    // The window was closed by something other than `hide` (the window manager).
    void closedByPlatform();

private:
    TeleprompterPanel() = default;

    std::unique_ptr<QQmlApplicationEngine> engine_;
    QPointer<QQuickWindow> window_;
    bool hiding_ = false;
};
