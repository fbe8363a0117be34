/*
 * Resolves the signed-in user first, then hands one write job to the database, where the stateless
 * data source does the SQL. The user id and the time are captured by value before the job is
 * handed over, so the job itself touches neither the session nor the clock.
 */
#include "features/content/recording/repository/session_teleprompter_preferences_repository.h"

#include "core/database/app_database.h"
#include "core/platform/clock.h"
#include "core/utils/errors.h"
#include "features/auth/provider/user_session.h"

SessionTeleprompterPreferencesRepository::SessionTeleprompterPreferencesRepository(UserSession& session,
                                                                                   const AppDatabase& database,
                                                                                   Clock& clock)
    : session_(session), database_(database), clock_(clock)
{
}

QCoro::Task<TeleprompterPreferences> SessionTeleprompterPreferencesRepository::getCurrentPreferences()
{
    const QString userId = session_.requireCurrentUser().id;
    auto job = [source = preferences_, userId, now = clock_.now()](SqlConnection& sql) {
        return source.readOrCreateForUser(sql, userId, now);
    };
    co_return co_await database_.write(std::move(job));
}

QCoro::Task<TeleprompterPreferences> SessionTeleprompterPreferencesRepository::updatePreferences(
    TeleprompterPreferences preferences)
{
    const QString userId = session_.requireCurrentUser().id;
    // The data source writes to the row of the userId it is given and ignores preferences.userId,
    // so without this check another user's settings would land in the current user's row.
    if (preferences.userId != userId) {
        throw StateError(otherUserMessage);
    }
    auto job = [source = preferences_, userId, preferences, now = clock_.now()](SqlConnection& sql) {
        return source.updateForUser(sql, userId, preferences, now);
    };
    co_return co_await database_.write(std::move(job));
}
