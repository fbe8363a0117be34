#include "support/seeds/seed_fixtures.h"

#include "core/database/app_database.h"
#include "core/utils/errors.h"
#include "support/seeds/creator_week.h"

namespace seed_fixtures {

QStringList names()
{
    return {creatorWeek};
}

LocalUser userOf(const QString& name)
{
    if (name != creatorWeek) {
        throw ArgumentError(QStringLiteral("name"), QStringLiteral("No seed fixture has this name."), name);
    }
    return creator_week::user();
}

QCoro::Task<> write(const AppDatabase& database, QString name, Instant now)
{
    userOf(name);
    const auto job = [now](SqlConnection& sql) { creator_week::write(sql, now); };
    co_await database.write(job);
}

} // namespace seed_fixtures
