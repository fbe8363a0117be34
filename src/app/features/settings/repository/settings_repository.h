#pragma once

#include "features/settings/model/content_defaults.h"
#include "features/settings/model/user_settings.h"

#include <QCoro/QCoroTask>
#include <QString>

// The signed-in user's preferences, kept on this device only: nothing here is recorded for sync.
// Every operation fails with StateError(UserSession::noCurrentUserMessage) before touching anything
// when nobody is signed in, and otherwise returns the settings as stored afterwards. The first
// read creates the user's row with the defaults.
class SettingsRepository {
public:
    virtual ~SettingsRepository() = default;

    [[nodiscard]] virtual QCoro::Task<UserSettings> getCurrentSettings() = 0;
    [[nodiscard]] virtual QCoro::Task<UserSettings> updateThemeMode(ThemePreference preference) = 0;
    [[nodiscard]] virtual QCoro::Task<UserSettings> updateWeekStartsOn(WeekStart weekStart) = 0;
    // Refused with an ArgumentError, and nothing stored, when the defaults are not valid (see
    // DriftSettingsDataSource).
    [[nodiscard]] virtual QCoro::Task<UserSettings> updateContentDefaults(ContentDefaults defaults) = 0;
    [[nodiscard]] virtual QCoro::Task<UserSettings> updateContentWritingInstructions(QString text) = 0;
};
