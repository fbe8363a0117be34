#pragma once

#include "core/platform/method_channel.h"
#include "host/panel_geometry.h"
#include "host/teleprompter_panel.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class PanelGeometryStore;

// The host's side of "ostrel/teleprompter_window" on both engines. The main engine opens the panel
// with a session map ("open": refused with "script_empty" unless its "scriptSnapshot" is a string
// with more than white space; "teleprompter_window_unavailable" when the panel's engine does not
// start), closes it and switches click-through; the panel's engine also asks for the session
// ("getSession": the map of the last accepted "open", kept across closes, or null). Arguments are
// read by exact type: only the boolean true switches click-through on. Every show after a close
// starts a new panel engine, so the panel's application starts afresh; a show while the panel is
// open keeps its engine and pushes the new session. After every show the panel gets "session" and
// then "clickThrough"; after every show, click-through change and close the main engine gets
// "state" ({"isOpen", "clickThrough", "alwaysOnTop": true}); each of these goes out before the
// reply to the call that caused it, and none waits for an answer. The geometry and click-through
// are saved whenever the panel moves, is resized, switches click-through or closes (only while a
// panel exists); click-through is restored at construction.
class TeleprompterPanelController : public QObject {
    Q_OBJECT

public:
    static inline const QString channelName = QStringLiteral("ostrel/teleprompter_window");
    static inline const QString defaultTitle = QStringLiteral("提词器");

    TeleprompterPanelController(ChannelMessenger& mainMessenger, PanelGeometryStore& geometry,
                                TeleprompterPanel::EntryPoint panelEntryPoint,
                                std::function<ScreenLayout()> screens = &ScreenLayout::current,
                                QObject* parent = nullptr);
    // Closes the panel (saving its geometry) and stops answering.
    ~TeleprompterPanelController() override;

    bool clickThrough() const { return clickThrough_; }
    bool isOpen() const { return windowOpen_; }
    // The panel of the current opening; none while closed.
    TeleprompterPanel* panel() const { return panel_.get(); }
    // Closes the panel when one is open (the main window closing, the application quitting).
    void closePanel();

    [[nodiscard]] QCoro::Task<QVariant> handleMainCall(MethodCall call);
    [[nodiscard]] QCoro::Task<QVariant> handleChildCall(MethodCall call);

private:
    bool showPanel();
    bool startPanel();
    void setClickThrough(bool enabled);
    QString panelTitle() const;
    void publishState();
    void saveGeometry();
    void panelClosed();
    QVariant replyToShared(const MethodCall& call);

    MethodChannel mainChannel_;
    PanelGeometryStore& geometry_;
    TeleprompterPanel::EntryPoint panelEntryPoint_;
    std::function<ScreenLayout()> screens_;
    std::unique_ptr<TeleprompterPanel> panel_;
    // The last closed panel until its deferred deletion.
    QPointer<TeleprompterPanel> closing_;
    std::optional<MethodChannel> childChannel_;
    std::optional<QVariantMap> session_;
    bool clickThrough_ = false;
    bool windowOpen_ = false;
};
