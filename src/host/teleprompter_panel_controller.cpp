/*
 * Ties two method channels, one to the main engine and one to the panel's own, to a single panel
 * that is kept from a show until the next close. An accepted open stores the session and goes
 * through showPanel, which starts a panel if there is none, places it and sends out session and
 * state. A close from either engine or from the platform ends in panelClosed, which saves, drops
 * the child channel and defers the deletion. Click-through is shared state: both channels can
 * change it, and it outlives each panel.
 */
#include "host/teleprompter_panel_controller.h"

#include "core/platform/channel_errors.h"
#include "core/utils/detached_task.h"
#include "core/utils/strict_variant.h"
#include "host/panel_geometry_store.h"

#include <QPointer>

namespace {

// A message to an engine whose reply nobody waits for: a panel that does not listen yet fetches
// its session itself.
QCoro::Task<> sendWithoutReply(MethodChannel channel, QString method, QVariantMap arguments)
{
    // The parameters are values because the detached task may outlive its caller. A failure ends
    // here, as nobody awaits the task.
    try {
        co_await channel.invokeMethod(method, std::move(arguments));
    } catch (...) {
    }
}

// Delivery is queued by the messenger, so the message is on its way before this returns.
void send(const MethodChannel& channel, const QString& method, QVariantMap arguments)
{
    startDetached(sendWithoutReply(channel, method, std::move(arguments)));
}

bool enabledArgument(const MethodCall& call)
{
    // A missing "enabled" counts as false, so such a call switches click-through off instead of
    // being refused.
    return strict_variant::boolean(call.arguments.value(QStringLiteral("enabled"))).value_or(false);
}

std::optional<QString> nonBlank(const QVariant& value)
{
    // White space only decides whether the text counts; the text itself comes back untrimmed.
    const std::optional<QString> text = strict_variant::string(value);
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return text;
}

} // namespace

TeleprompterPanelController::TeleprompterPanelController(ChannelMessenger& mainMessenger,
                                                         PanelGeometryStore& geometry,
                                                         TeleprompterPanel::EntryPoint panelEntryPoint,
                                                         std::function<ScreenLayout()> screens, QObject* parent)
    : QObject(parent)
    , mainChannel_(channelName, mainMessenger, ChannelSide::host)
    , geometry_(geometry)
    , panelEntryPoint_(std::move(panelEntryPoint))
    , screens_(std::move(screens))
{
    QPointer<TeleprompterPanelController> self(this);
    mainChannel_.setMethodCallHandler([self](const MethodCall& call) -> QCoro::Task<QVariant> {
        if (!self) {
            throw ChannelNotImplemented(channelName, call.method);
        }
        return self->handleMainCall(call);
    });
    // Only the flag is taken here. The frame is read again at each show, when the screens may have
    // changed.
    clickThrough_ = panel_geometry::savedClickThrough(geometry_.read());
}

TeleprompterPanelController::~TeleprompterPanelController()
{
    // New calls are cut off first. Closing an open panel still saves its geometry and sends a last
    // state, so mainChannel_ and geometry_ must both be alive at this point.
    mainChannel_.setMethodCallHandler({});
    closePanel();
    // Nothing of the panel runs any more: its engine can go now.
    delete closing_.data();
}

QCoro::Task<QVariant> TeleprompterPanelController::handleMainCall(MethodCall call)
{
    if (call.method == QLatin1String("open")) {
        // Checked before session_ is replaced, so a refused open leaves the earlier session and an
        // open panel as they were.
        if (!nonBlank(call.arguments.value(QStringLiteral("scriptSnapshot")))) {
            throw ChannelError(QStringLiteral("script_empty"), QStringLiteral("当前内容还没有口播稿。"));
        }
        // Stored before showPanel, which takes the title from it and dereferences it when sending
        // the session.
        session_ = call.arguments;
        if (!showPanel()) {
            throw ChannelError(QStringLiteral("teleprompter_window_unavailable"), QStringLiteral("无法打开悬浮提词器。"));
        }
        co_return QVariant();
    }
    co_return replyToShared(call);
}

QCoro::Task<QVariant> TeleprompterPanelController::handleChildCall(MethodCall call)
{
    if (call.method == QLatin1String("getSession")) {
        co_return session_ ? QVariant(*session_) : QVariant();
    }
    co_return replyToShared(call);
}

// What both engines may ask.
QVariant TeleprompterPanelController::replyToShared(const MethodCall& call)
{
    if (call.method == QLatin1String("close")) {
        closePanel();
        return {};
    }
    if (call.method == QLatin1String("setClickThrough")) {
        setClickThrough(enabledArgument(call));
        return {};
    }
    throw ChannelNotImplemented(channelName, call.method);
}

bool TeleprompterPanelController::startPanel()
{
    QPointer<TeleprompterPanelController> self(this);
    std::optional<MethodChannel> channel;
    // The callback runs inside start, before the entry point, so the panel's application can
    // already ask for its session while it loads. That is also why it may capture the local
    // channel by reference; the channel moves to childChannel_ only once there is a window.
    panel_ = TeleprompterPanel::start(panelEntryPoint_, [&channel, self](ChannelMessenger& messenger) {
        channel.emplace(channelName, messenger, ChannelSide::host);
        channel->setMethodCallHandler([self](const MethodCall& call) -> QCoro::Task<QVariant> {
            if (!self) {
                throw ChannelNotImplemented(channelName, call.method);
            }
            return self->handleChildCall(call);
        });
    });
    if (!panel_) {
        return false;
    }
    childChannel_ = std::move(channel);
    // Connected after start, so that size changes made while the window is set up do not overwrite
    // the saved frame before showPanel has read it.
    connect(panel_.get(), &TeleprompterPanel::frameChanged, this, &TeleprompterPanelController::saveGeometry);
    connect(panel_.get(), &TeleprompterPanel::closedByPlatform, this, &TeleprompterPanelController::panelClosed);
    return true;
}

bool TeleprompterPanelController::showPanel()
{
    if (!panel_ && !startPanel()) {
        return false;
    }
    panel_->setTitle(panelTitle());
    panel_->setClickThrough(clickThrough_);
    // Also done for a panel that is already open: its moves were saved, so it keeps its place
    // unless fitting it to the present screens shifts it.
    panel_->setFrame(panel_geometry::restoredFrame(geometry_.read(), screens_()));
    panel_->bringToFront();
    // Set before publishState, which reports it to the main engine.
    windowOpen_ = true;
    if (childChannel_) {
        send(*childChannel_, QStringLiteral("session"), *session_);
        send(*childChannel_, QStringLiteral("clickThrough"), {{QStringLiteral("enabled"), clickThrough_}});
    }
    publishState();
    return true;
}

void TeleprompterPanelController::setClickThrough(bool enabled)
{
    // Set first, because saveGeometry and publishState below read the field rather than the
    // argument.
    clickThrough_ = enabled;
    if (panel_) {
        panel_->setClickThrough(enabled);
    }
    saveGeometry();
    if (childChannel_) {
        send(*childChannel_, QStringLiteral("clickThrough"), {{QStringLiteral("enabled"), enabled}});
    }
    publishState();
}

void TeleprompterPanelController::closePanel()
{
    if (panel_) {
        // A hide asked for here does not raise closedByPlatform, so the clean-up has to be called
        // directly.
        panel_->hide();
        panelClosed();
    }
}

// The clean-up of every close, whoever closed the panel.
void TeleprompterPanelController::panelClosed()
{
    if (!panel_) {
        return;
    }
    windowOpen_ = false;
    // Must come while panel_ is still set, since the frame is read from the panel's window.
    saveGeometry();
    // Dropped while the panel's engine still lives, as the channel was built on that engine's
    // messenger.
    if (childChannel_) {
        childChannel_->setMethodCallHandler({});
        childChannel_.reset();
    }
    // Without this, a late closedByPlatform from the old panel could close the next one, because
    // the slot works on whatever panel_ holds.
    panel_->disconnect(this);
    // Later: the close may come from inside the panel's own window or messenger.
    closing_ = panel_.release();
    closing_->deleteLater();
    publishState();
}

QString TeleprompterPanelController::panelTitle() const
{
    // A title of "  Intro " is shown as "Intro"; a blank, missing or non-string one gives
    // defaultTitle.
    const auto title = session_ ? nonBlank(session_->value(QStringLiteral("contentTitle"))) : std::nullopt;
    return title ? title->trimmed() : defaultTitle;
}

void TeleprompterPanelController::publishState()
{
    send(mainChannel_, QStringLiteral("state"),
         {{QStringLiteral("isOpen"), windowOpen_},
          {QStringLiteral("clickThrough"), clickThrough_},
          {QStringLiteral("alwaysOnTop"), true}});
}

void TeleprompterPanelController::saveGeometry()
{
    // With no panel there is no frame to write, so a click-through change made while closed is
    // held in memory only.
    if (panel_) {
        geometry_.write(panel_geometry::toSaved(panel_->frame(), clickThrough_));
    }
}
