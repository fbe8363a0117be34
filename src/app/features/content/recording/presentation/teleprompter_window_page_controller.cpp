/*
 * Keeps the session being read and applies setters, steps and keys to the preferences inside it.
 * The setters and steps all end in `edit`, which replaces those preferences and emits `changed`,
 * while scrolling commands go on to `teleprompter_`.
 */
#include "features/content/recording/presentation/teleprompter_window_page_controller.h"

TeleprompterWindowPageController::TeleprompterWindowPageController(QObject* parent) : QObject(parent) {}

void TeleprompterWindowPageController::show(const RecordingSessionInput& session)
{
    // Before the first `show`, `session_` is only a default value and must not count as the same
    // text.
    const bool sameText = showing_ && session.contentId == session_.contentId
                          && session.scriptSnapshot == session_.scriptSnapshot;
    // Copied first, because the assignment below overwrites the preferences too. A font size of 40
    // chosen here thus survives when the same script arrives again with 32.
    const TeleprompterPreferences adjusted = session_.preferences;
    session_ = session;
    if (sameText) {
        session_.preferences = adjusted;
    } else if (showing_) {
        teleprompter_.reset();
    }
    showing_ = true;
    emit changed();
}

void TeleprompterWindowPageController::edit(const TeleprompterPreferences::Changes& changes)
{
    session_.preferences = session_.preferences.copyWith(changes);
    emit changed();
}

void TeleprompterWindowPageController::setFontSize(double value)
{
    edit({.fontSize = value});
}

void TeleprompterWindowPageController::setScrollSpeed(double value)
{
    edit({.scrollSpeed = value});
}

void TeleprompterWindowPageController::setOverlayOpacity(double value)
{
    edit({.overlayOpacity = value});
}

void TeleprompterWindowPageController::changeFontSize(double step)
{
    // The step is added before the limit applies: 71 plus 2 gives 72.
    setFontSize(teleprompter_ranges::fontSize.clamp(preferences().fontSize + step));
}

void TeleprompterWindowPageController::changeSpeed(double step)
{
    // At a speed of 2, one step down would give -4 + 2 = -2, which is raised to 0.
    setScrollSpeed(teleprompter_ranges::scrollSpeed.clamp(preferences().scrollSpeed + step));
}

bool TeleprompterWindowPageController::handleKey(int key, int modifiers)
{
    const bool command = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Space:
        toggleRunning();
        return true;
    case Qt::Key_Up:
        changeSpeed(speedStep);
        return true;
    case Qt::Key_Down:
        changeSpeed(-speedStep);
        return true;
    case Qt::Key_Equal:
        if (command) {
            changeFontSize(fontSizeStep);
        }
        // Without the modifier the key is reported as unhandled, so it stays available to others.
        return command;
    case Qt::Key_Minus:
        if (command) {
            changeFontSize(-fontSizeStep);
        }
        return command;
    case Qt::Key_R:
        resetScrolling();
        return true;
    case Qt::Key_Escape:
        emit closeRequested();
        return true;
    default:
        return false;
    }
}
