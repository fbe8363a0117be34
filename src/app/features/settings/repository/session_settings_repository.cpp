/*
 * Turns each settings request into one job on the local database for the signed-in user. The
 * public methods only wrap the matching data source call in a lambda and hand it to
 * forCurrentUser, which resolves the user, reads the clock and awaits the database. Because all of
 * them pass through that one function, the signed-in check comes before any database work in every
 * operation.
 */
#include "features/settings/repository/session_settings_repository.h"

#include "core/database/app_database.h"
#include "core/platform/clock.h"
#include "features/auth/provider/user_session.h"

template <typename Call>
QCoro::Task<UserSettings> SessionSettingsRepository::forCurrentUser(Call call)
{
    // Runs before the job exists, so a missing user ends the coroutine here; the exception reaches
    // the caller when the returned task is awaited.
    const QString userId = session_.requireCurrentUser().id;
    // The job owns copies of the id and the time, so it does not look at the session or clock
    // again when it runs. The time is therefore that of the request, not of the job's execution.
    auto job = [call = std::move(call), userId, now = clock_.now()](SqlConnection& sql) {
        return call(DriftSettingsDataSource(), sql, userId, now);
    };
    co_return co_await database_.write(std::move(job));
}

QCoro::Task<UserSettings> SessionSettingsRepository::getCurrentSettings()
{
    // Even this read goes through the write job, because the first read for a user inserts the
    // row.
    return forCurrentUser([](const DriftSettingsDataSource& settings, SqlConnection& sql, const QString& userId,
                             Instant now) { return settings.readOrCreateForUser(sql, userId, now); });
}

QCoro::Task<UserSettings> SessionSettingsRepository::updateThemeMode(ThemePreference preference)
{
    return forCurrentUser([preference](const DriftSettingsDataSource& settings, SqlConnection& sql,
                                       const QString& userId, Instant now) {
        return settings.updateThemeModeForUser(sql, userId, preference, now);
    });
}

QCoro::Task<UserSettings> SessionSettingsRepository::updateWeekStartsOn(WeekStart weekStart)
{
    return forCurrentUser([weekStart](const DriftSettingsDataSource& settings, SqlConnection& sql,
                                      const QString& userId, Instant now) {
        return settings.updateWeekStartsOnForUser(sql, userId, weekStart, now);
    });
}

QCoro::Task<UserSettings> SessionSettingsRepository::updateContentDefaults(ContentDefaults defaults)
{
    return forCurrentUser([defaults](const DriftSettingsDataSource& settings, SqlConnection& sql,
                                     const QString& userId, Instant now) {
        return settings.updateContentDefaultsForUser(sql, userId, defaults, now);
    });
}

QCoro::Task<UserSettings> SessionSettingsRepository::updateContentWritingInstructions(QString text)
{
    return forCurrentUser([text](const DriftSettingsDataSource& settings, SqlConnection& sql, const QString& userId,
                                 Instant now) {
        return settings.updateContentWritingInstructionsForUser(sql, userId, text, now);
    });
}
