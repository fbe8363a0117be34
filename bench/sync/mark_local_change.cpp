// The outbox write of a local change inside the caller's own write job: 1,000 calls of
// `markLocalChange` in one job, first for records that have no sync record yet (a read and an
// insert each), then for the same records again (a read and an update each). Timed on the worker
// around the calls, so the job's hop and its commit, which the caller's job pays anyway, are left
// out. Per call, median of 15 rounds on one file.
#include "core/id/uuid_v7.h"
#include "database/database_bench.h"
#include "features/auth/provider/user_session.h"
#include "features/auth/repository/user_repository.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "support/statistics.h"
#include "sync/quiet_sync.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

#include <vector>

namespace {

constexpr int calls = 1000;
constexpr int rounds = 15;

class NoUsers final : public UserRepository {
public:
    QCoro::Task<std::optional<LocalUser>> readPersistedCloudUser() override { co_return std::nullopt; }
    QCoro::Task<LocalUser> upsertCloudUser(LocalUser user) override { co_return user; }
};

QStringList newIds()
{
    QStringList ids;
    for (int call = 0; call < calls; ++call) {
        ids.append(createUuidV7());
    }
    return ids;
}

// Microseconds per call of recording a change of every id, inside one write job.
QCoro::Task<double> markAll(const AppDatabase& database, SyncOutbox outbox, QStringList ids, SyncOperation operation)
{
    auto job = [outbox = std::move(outbox), ids, operation](SqlConnection& sql) {
        QElapsedTimer timer;
        timer.start();
        for (const QString& id : ids) {
            (void)outbox.markLocalChange(sql, operation, id, SyncResourceType::task);
        }
        return double(timer.nsecsElapsed()) / 1000.0 / double(ids.size());
    };
    co_return co_await database.write(std::move(job));
}

QCoro::Task<> measure()
{
    const bench::ScratchFolder folder;
    const AppDatabase database(folder.location(QStringLiteral("mark_local_change.sqlite")));
    NoUsers users;
    UserSession session(users);
    const std::unique_ptr<ContentSyncCoordinator> sync = quietSyncCoordinator(database, session);

    std::vector<double> first;
    std::vector<double> again;
    for (int round = 0; round < rounds; ++round) {
        const QStringList ids = newIds();
        first.push_back(co_await markAll(database, sync->outbox(), ids, SyncOperation::create));
        again.push_back(co_await markAll(database, sync->outbox(), ids, SyncOperation::update));
    }

    QTextStream out(stdout);
    out << "### markLocalChange inside the caller's write job (" << calls << " calls per job, median of "
        << rounds << " rounds)\n\n"
        << "| change | per call (µs) |\n|---|---|\n"
        << "| first change of a record (read, insert) | " << bench::figure(bench::median(first), 2) << " |\n"
        << "| later change (read, update) | " << bench::figure(bench::median(again), 2) << " |\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
