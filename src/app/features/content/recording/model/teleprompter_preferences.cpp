/*
 * Makes a changed copy of the preferences, setting by setting, and leaves the original untouched.
 */
#include "features/content/recording/model/teleprompter_preferences.h"

TeleprompterPreferences TeleprompterPreferences::copyWith(const Changes& changes) const
{
    // Starting from a full copy carries over `userId` and `updatedAt`, which `Changes` has no
    // fields for.
    TeleprompterPreferences copy = *this;
    copy.fontSize = changes.fontSize.value_or(fontSize);
    copy.scrollSpeed = changes.scrollSpeed.value_or(scrollSpeed);
    copy.lineHeight = changes.lineHeight.value_or(lineHeight);
    copy.textWidth = changes.textWidth.value_or(textWidth);
    copy.verticalPosition = changes.verticalPosition.value_or(verticalPosition);
    copy.overlayOpacity = changes.overlayOpacity.value_or(overlayOpacity);
    copy.countdownSeconds = changes.countdownSeconds.value_or(countdownSeconds);
    return copy;
}
