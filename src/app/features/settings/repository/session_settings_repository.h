#pragma once

#include "features/settings/repository/settings_repository.h"
#include "features/settings/service/drift_settings_data_source.h"

class AppDatabase;
class Clock;
class UserSession;

// SettingsRepository over the local database: each operation takes the current user, then runs one
// write job of the settings data source for that user.
class SessionSettingsRepository final : public SettingsRepository {
public:
    SessionSettingsRepository(UserSession& session, const AppDatabase& database, Clock& clock)
        : session_(session), database_(database), clock_(clock)
    {
    }

    QCoro::Task<UserSettings> getCurrentSettings() override;
    QCoro::Task<UserSettings> updateThemeMode(ThemePreference preference) override;
    QCoro::Task<UserSettings> updateWeekStartsOn(WeekStart weekStart) override;
    QCoro::Task<UserSettings> updateContentDefaults(ContentDefaults defaults) override;
    QCoro::Task<UserSettings> updateContentWritingInstructions(QString text) override;

private:
    // Runs `call(settings data source, connection, user id, now)` as one write job for the current
    // user.
    template <typename Call>
    QCoro::Task<UserSettings> forCurrentUser(Call call);

    UserSession& session_;
    const AppDatabase& database_;
    Clock& clock_;
};
