/*
 * Builds a QML engine, lets the caller prepare its messenger, runs the entry point and takes the
 * first root object as the panel's window. The order in start is fixed, and it gives back nothing
 * when that object is not a QQuickWindow; the other methods work on the window or engine it set
 * up. Changes of the window are passed on as signals, with hiding_ telling a hide asked for here
 * from any other.
 */
#include "host/teleprompter_panel.h"

#include "core/platform/channel_messenger.h"

#include <QQuickWindow>

std::unique_ptr<TeleprompterPanel> TeleprompterPanel::start(const EntryPoint& entryPoint,
                                                            const std::function<void(ChannelMessenger&)>& prepare)
{
    std::unique_ptr<TeleprompterPanel> panel(new TeleprompterPanel);
    panel->engine_ = std::make_unique<QQmlApplicationEngine>();
    panel->engine_->setObjectName(QStringLiteral("ostrel.teleprompter"));
    prepare(ChannelMessenger::of(*panel->engine_));
    entryPoint(*panel->engine_);
    const QList<QObject*> roots = panel->engine_->rootObjects();
    panel->window_ = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constFirst());
    QQuickWindow* window = panel->window_;
    if (!window) {
        return nullptr;
    }
    window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Read by Qt's X11 integration: the window maps without being given the focus.
    window->setProperty("_q_showWithoutActivating", true);
    window->setMinimumSize(minimumSize);
    TeleprompterPanel* self = panel.get();
    // The four parts of the frame share one signal, so a change of several parts can emit it
    // several times.
    for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged}) {
        connect(window, changed, self, &TeleprompterPanel::frameChanged);
    }
    connect(window, &QWindow::visibleChanged, self, [self](bool visible) {
        if (!visible && !self->hiding_) {
            emit self->closedByPlatform();
        }
    });
    return panel;
}

TeleprompterPanel::~TeleprompterPanel()
{
    // The engine is destroyed after this body, as a member. Disconnecting first keeps the window's
    // last changes from signalling through a half-destroyed panel.
    if (window_) {
        window_->disconnect(this);
    }
}

ChannelMessenger& TeleprompterPanel::messenger()
{
    return ChannelMessenger::of(*engine_);
}

void TeleprompterPanel::setTitle(const QString& title)
{
    window_->setTitle(title);
}

void TeleprompterPanel::setClickThrough(bool enabled)
{
    window_->setFlag(Qt::WindowTransparentForInput, enabled);
}

QRectF TeleprompterPanel::frame() const
{
    return QRectF(window_->geometry());
}

void TeleprompterPanel::setFrame(const QRectF& frame)
{
    // Windows take whole pixels: a left edge of 10.6 becomes 11.
    window_->setGeometry(frame.toRect());
}

void TeleprompterPanel::bringToFront()
{
    window_->show();
    window_->raise();
}

void TeleprompterPanel::hide()
{
    // Set before the window hides, because visibleChanged fires during that call and would
    // otherwise be reported as a close by the platform.
    hiding_ = true;
    if (window_) {
        window_->hide();
    }
}
