#pragma once

#include "features/content/recording/model/teleprompter_preferences.h"

#include <QCoro/QCoroTask>

// The signed-in user's teleprompter defaults, kept on this device only. Both operations fail with
// StateError(UserSession::noCurrentUserMessage) when nobody is signed in.
class TeleprompterPreferencesRepository {
public:
    static inline const QString otherUserMessage = QStringLiteral("Cannot update another user's teleprompter settings.");

    virtual ~TeleprompterPreferencesRepository() = default;

    // Created with the defaults on first use.
    [[nodiscard]] virtual QCoro::Task<TeleprompterPreferences> getCurrentPreferences() = 0;
    // Stores the seven settings and returns the stored value. Preferences of another user fail
    // with StateError(otherUserMessage); a setting out of range fails with the ArgumentError that
    // names it; nothing is written then.
    [[nodiscard]] virtual QCoro::Task<TeleprompterPreferences> updatePreferences(TeleprompterPreferences preferences) = 0;
};
