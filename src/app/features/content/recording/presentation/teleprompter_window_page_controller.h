#pragma once

#include "features/content/recording/model/recording_session_input.h"
#include "features/content/recording/presentation/teleprompter_controller.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The panel's reading page: the session it shows, the page's own copy of its preferences (local
// adjustments last as long as the panel and are written nowhere) and the scrolling. A new session
// for another content item or with another script replaces the adjustments and scrolls back to
// the top; the same item and script keep them, whatever preferences come along.
class TeleprompterWindowPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The panel's page belongs to the teleprompter window application.")
    Q_PROPERTY(RecordingSessionInput session READ session NOTIFY changed)
    Q_PROPERTY(TeleprompterPreferences preferences READ preferences NOTIFY changed)
    Q_PROPERTY(TeleprompterController* teleprompter READ teleprompter CONSTANT)

public:
    // Steps of the keyboard shortcuts.
    static constexpr double speedStep = 4;
    static constexpr double fontSizeStep = 2;

    explicit TeleprompterWindowPageController(QObject* parent = nullptr);

    const RecordingSessionInput& session() const { return session_; }
    const TeleprompterPreferences& preferences() const { return session_.preferences; }
    TeleprompterController* teleprompter() { return &teleprompter_; }

    void show(const RecordingSessionInput& session);

    Q_INVOKABLE void setFontSize(double value);
    Q_INVOKABLE void setScrollSpeed(double value);
    Q_INVOKABLE void setOverlayOpacity(double value);
    // Within 24..72.
    Q_INVOKABLE void changeFontSize(double step);
    // Within 0..120.
    Q_INVOKABLE void changeSpeed(double step);
    Q_INVOKABLE void toggleRunning() { teleprompter_.toggle(); }
    Q_INVOKABLE void resetScrolling() { teleprompter_.reset(); }
    // The page's shortcuts (key repeats count): Space, Up, Down, Ctrl (Command on macOS) with = or -,
    // R and Escape. False for any other key.
    Q_INVOKABLE bool handleKey(int key, int modifiers);

signals:
    void changed();
    void closeRequested();

private:
    void edit(const TeleprompterPreferences::Changes& changes);

    bool showing_ = false;
    RecordingSessionInput session_;
    TeleprompterController teleprompter_;
};
