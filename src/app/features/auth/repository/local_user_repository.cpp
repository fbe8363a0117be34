/*
 * Runs the user data source's queries on the application database, passing each one as a callback
 * that receives the connection.
 */
#include "features/auth/repository/local_user_repository.h"

#include "core/database/app_database.h"
#include "core/platform/clock.h"

LocalUserRepository::LocalUserRepository(AppDatabase& database, Clock& clock)
    : database_(database), clock_(clock)
{
}

QCoro::Task<std::optional<LocalUser>> LocalUserRepository::readPersistedCloudUser()
{
    const LocalUserDataSource users = users_;
    // Named: GCC 12 destroys a capturing lambda that is a temporary inside co_await twice.
    auto read = [users](SqlConnection& sql) { return users.readPersistedCloudUser(sql); };
    std::optional<LocalUser> user = co_await database_.read(std::move(read));
    co_return user;
}

QCoro::Task<LocalUser> LocalUserRepository::upsertCloudUser(LocalUser user)
{
    // The callback gets copies of the source, user and time, so it needs neither this object nor
    // the coroutine's locals.
    const LocalUserDataSource users = users_;
    const Instant now = clock_.now();
    auto write = [users, user, now](SqlConnection& sql) { users.upsertCloudUser(sql, user, now); };
    co_await database_.write(std::move(write));
    // Returns the argument itself; the row is not read back.
    co_return user;
}
