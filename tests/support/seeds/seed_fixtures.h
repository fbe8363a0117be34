#pragma once

#include "core/utils/instant.h"
#include "features/auth/model/local_user.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

class AppDatabase;

// Seeded databases for a signed-in user, by name: what the screenshot tool's --seed, the UI tests
// and the benchmarks fill a profile with. A fixture writes its user (as the most recently signed-in
// cloud user) and that user's records in one job, with dates around the local day of `now`. No
// record is put in the sync outbox, so nothing waits to be pushed. Page issues add their records
// to a fixture.
namespace seed_fixtures {

inline const QString creatorWeek = QStringLiteral("creator-week");
// Thousands of records, for the benchmarks of the Today page.
inline const QString busyWorkspace = QStringLiteral("busy-workspace");

// An API key the fixture's user keeps in the system keychain, for one of its AI providers.
struct SeededApiKey {
    QString configId;
    QString key;
};

QStringList names();
// The fixture's signed-in user.
LocalUser userOf(const QString& name);
// The keys that go into the keychain beside the fixture's database.
QList<SeededApiKey> apiKeysOf(const QString& name);
// An unknown name is an ArgumentError.
[[nodiscard]] QCoro::Task<> write(const AppDatabase& database, QString name, Instant now);

} // namespace seed_fixtures
