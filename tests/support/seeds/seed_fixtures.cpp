/*
 * Maps a fixture name to its functions, so the user, the keys and the records of one name come
 * from the same fixture. Every entry point except the list of names goes through that lookup,
 * which throws for an unknown name. Writing therefore fails before the database is touched.
 */
#include "support/seeds/seed_fixtures.h"

#include "core/database/app_database.h"
#include "core/utils/errors.h"
#include "support/seeds/busy_workspace.h"
#include "support/seeds/creator_week.h"

namespace seed_fixtures {

namespace {

struct Fixture {
    LocalUser (*user)();
    void (*write)(SqlConnection&, Instant);
    QList<SeededApiKey> (*apiKeys)() = nullptr;
};

Fixture fixtureNamed(const QString& name)
{
    if (name == creatorWeek) {
        return {creator_week::user, creator_week::write, creator_week::apiKeys};
    }
    if (name == busyWorkspace) {
        return {busy_workspace::user, busy_workspace::write};
    }
    throw ArgumentError(QStringLiteral("name"), QStringLiteral("No seed fixture has this name."), name);
}

} // namespace

QStringList names()
{
    return {creatorWeek, busyWorkspace};
}

LocalUser userOf(const QString& name)
{
    return fixtureNamed(name).user();
}

QList<SeededApiKey> apiKeysOf(const QString& name)
{
    const Fixture fixture = fixtureNamed(name);
    // A fixture without a key function, such as busyWorkspace, yields an empty list.
    return fixture.apiKeys ? fixture.apiKeys() : QList<SeededApiKey>();
}

QCoro::Task<> write(const AppDatabase& database, QString name, Instant now)
{
    const Fixture fixture = fixtureNamed(name);
    // The job copies the function pointers and the instant, so it needs nothing from the caller's
    // arguments.
    const auto job = [fixture, now](SqlConnection& sql) { fixture.write(sql, now); };
    co_await database.write(job);
}

} // namespace seed_fixtures
