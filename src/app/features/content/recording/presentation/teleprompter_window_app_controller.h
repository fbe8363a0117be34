#pragma once

#include "core/platform/method_channel.h"
#include "features/content/recording/presentation/teleprompter_window_page_controller.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Clock;

// The teleprompter window application on the panel's engine. Everything it knows arrives over its
// own end of the teleprompter channel: at start it asks for the session ("getSession") and it
// takes every session the host pushes ("session"), so whichever arrives first is shown; a push
// without a usable session is ignored. It follows the host's click-through ("clickThrough", only
// the boolean true switches it on), asks the host to switch click-through or to close, and turns
// every failed call into a message (shown only while there is no session). It never ends because
// a call failed, keeps no data and writes nothing back.
class TeleprompterWindowAppController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The teleprompter window application is started by its entry point.")
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY changed)
    Q_PROPERTY(bool clickThrough READ clickThrough NOTIFY changed)
    Q_PROPERTY(QString waitingText READ waitingText NOTIFY changed)
    Q_PROPERTY(TeleprompterWindowPageController* page READ page CONSTANT)

public:
    static inline const QString channelName = QStringLiteral("ostrel/teleprompter_window");
    static inline const QString openingText = QStringLiteral("正在打开提词器…");
    static inline const QString noScriptText = QStringLiteral("没有可显示的口播稿。");
    static inline const QString loadFailedText = QStringLiteral("悬浮提词器暂时无法读取口播稿。");
    static inline const QString clickThroughFailedText = QStringLiteral("暂时无法切换鼠标穿透。");
    static inline const QString closeFailedText = QStringLiteral("暂时无法关闭悬浮提词器。");

    // Answers the host's calls on `channel` from now on and asks for the session.
    TeleprompterWindowAppController(MethodChannel channel, Clock& clock, QObject* parent = nullptr);
    ~TeleprompterWindowAppController() override;

    bool hasSession() const { return hasSession_; }
    bool clickThrough() const { return clickThrough_; }
    // The waiting view's text: the message, or the opening text while there is none.
    QString waitingText() const { return message_.isEmpty() ? openingText : message_; }
    const QString& message() const { return message_; }
    TeleprompterWindowPageController* page() { return &page_; }

    Q_INVOKABLE void setClickThrough(bool enabled);
    Q_INVOKABLE void close();

signals:
    void changed();

private:
    [[nodiscard]] QCoro::Task<> loadSession();
    [[nodiscard]] QCoro::Task<QVariant> handleCall(const MethodCall& call);
    [[nodiscard]] QCoro::Task<> askForClickThrough(bool enabled);
    [[nodiscard]] QCoro::Task<> askToClose();
    void show(const RecordingSessionInput& session);

    MethodChannel channel_;
    Clock& clock_;
    TeleprompterWindowPageController page_;
    bool hasSession_ = false;
    bool clickThrough_ = false;
    QString message_;
};
