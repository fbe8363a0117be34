#pragma once

#include "features/content/recording/repository/teleprompter_preferences_repository.h"
#include "features/content/recording/service/drift_teleprompter_preferences_data_source.h"

class AppDatabase;
class Clock;
class UserSession;

// TeleprompterPreferencesRepository over the local database: each operation checks the user, then
// runs one write job (the first read may create the row). Rows are stamped with the clock's time.
class SessionTeleprompterPreferencesRepository final : public TeleprompterPreferencesRepository {
public:
    SessionTeleprompterPreferencesRepository(UserSession& session, const AppDatabase& database, Clock& clock);

    QCoro::Task<TeleprompterPreferences> getCurrentPreferences() override;
    QCoro::Task<TeleprompterPreferences> updatePreferences(TeleprompterPreferences preferences) override;

private:
    UserSession& session_;
    const AppDatabase& database_;
    Clock& clock_;
    DriftTeleprompterPreferencesDataSource preferences_;
};
