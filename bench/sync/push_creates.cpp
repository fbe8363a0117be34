// What pushing a backlog costs: 1,000 pending task creates pushed to the loopback fake cloud by one
// `syncNow`, through the real push stage (read job, request, answer job per record, and the
// coordinator's reread). Five rounds, each with 1,000 new tasks; the pull is a stand-in that
// pulls nothing. Jobs and requests are counted at the database worker and at the server.
#include "core/id/uuid_v7.h"
#include "core/network/ostrel_api_client.h"
#include "core/platform/clock.h"
#include "database/database_bench.h"
#include "features/auth/provider/user_session.h"
#include "features/auth/repository/local_user_repository.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/sync/service/sync_push.h"
#include "features/tasks/service/drift_task_data_source.h"
#include "support/fake_cloud.h"
#include "support/statistics.h"
#include "sync/quiet_sync.h"
#include "sync_kind_list.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTextStream>

#include <vector>

namespace {

constexpr int creates = 1000;
constexpr int rounds = 5;

TaskItem benchTask(const QString& userId, Instant now)
{
    TaskItem task;
    task.id = createUuidV7(now);
    task.userId = userId;
    task.title = QStringLiteral("Cut the B-roll");
    task.notes = QStringLiteral("Keep the first take");
    task.scheduledDate = QDate(2026, 3, 9);
    task.createdAt = now;
    task.updatedAt = now;
    return task;
}

// 1,000 task rows and their outbox entries, in one job as a bulk create would write them.
QCoro::Task<> queueCreates(const AppDatabase& database, SyncOutbox outbox, QString userId, Instant now)
{
    auto job = [outbox = std::move(outbox), userId, now](SqlConnection& sql) {
        const DriftTaskDataSource tasks;
        for (int index = 0; index < creates; ++index) {
            const TaskItem task = benchTask(userId, now);
            tasks.insert(sql, task);
            (void)outbox.markLocalChange(sql, SyncOperation::create, task.id, SyncResourceType::task);
        }
        return true;
    };
    co_await database.write(std::move(job));
}

QCoro::Task<> measure()
{
    const bench::ScratchFolder folder;
    AppDatabase database(folder.location(QStringLiteral("push_creates.sqlite")));
    auto clock = std::make_shared<SystemClock>();
    FakeCloud cloud(clock);
    const QString userId = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001");
    const QString token = cloud.issueAccessToken(userId);
    QNetworkAccessManager http;
    OstrelApiClient api(
        cloud.baseUrl(), http, clock, [token] { return std::optional(token); },
        []() -> QCoro::Task<bool> { co_return false; });
    SyncRemotes remotes(api);
    const SyncKinds kinds = createSyncKinds(remotes, clock);

    LocalUserRepository users(database, *clock);
    UserSession session(users);
    LocalUser user{userId, QStringLiteral("Ada"), QStringLiteral("A")};
    co_await session.adoptCloudUser(std::move(user));
    auto push = std::make_unique<SyncPush>(database, clock, kinds);
    const std::unique_ptr<ContentSyncCoordinator> sync =
        pushingSyncCoordinator(database, clock, session, std::move(push), kinds);

    std::vector<double> milliseconds;
    quint64 jobs = 0;
    qsizetype requests = 0;
    for (int round = 0; round < rounds; ++round) {
        co_await queueCreates(database, sync->outbox(), userId, clock->now());
        const quint64 jobsBefore = database.jobsRun();
        const qsizetype requestsBefore = cloud.server().requests().size();
        QElapsedTimer timer;
        timer.start();
        co_await sync->syncNow();
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        jobs += database.jobsRun() - jobsBefore;
        requests += cloud.server().requests().size() - requestsBefore;
    }
    if (cloud.resources().resources(userId, FakeCloudResources::task).size() != creates * rounds) {
        throw std::runtime_error("the cloud does not hold every pushed task");
    }
    const double median = bench::median(milliseconds);
    QTextStream out(stdout);
    out << "### Push of 1,000 pending task creates (one syncNow, loopback fake cloud)\n\n"
        << "| rounds | median (ms) | slowest (ms) | per record (µs) | database jobs per record | requests per record |\n"
        << "|---|---|---|---|---|---|\n"
        << "| " << rounds << " | " << bench::figure(median) << " | "
        << bench::figure(*std::max_element(milliseconds.begin(), milliseconds.end())) << " | "
        << bench::figure(median * 1000.0 / creates) << " | "
        << bench::figure(double(jobs) / (creates * rounds), 2) << " | "
        << bench::figure(double(requests) / (creates * rounds), 2) << " |\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
