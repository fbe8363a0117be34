/*
 * Signs the user in and only then builds the coordinator; until `signIn` finishes, `sync` is null.
 */
#include "sync/signed_in_bench.h"

#include "sync/quiet_sync.h"

SignedInBench::SignedInBench(DatabaseLocation location) : database(std::move(location)) {}

QCoro::Task<> SignedInBench::signIn()
{
    co_await session.adoptCloudUser(LocalUser{userId, QStringLiteral("Ada"), QStringLiteral("A")});
    sync = quietSyncCoordinator(database, session);
}
