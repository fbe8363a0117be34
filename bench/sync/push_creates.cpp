// What pushing a backlog costs: 1,000 pending task creates pushed to the loopback fake cloud by one
// `syncNow`, through the real push stage, against the same 1,000 create requests sent bare, one
// after another, by the same API client to the same fake cloud. The two alternate over five rounds,
// each with 1,000 new tasks; the pull is a stand-in that pulls nothing. Jobs and requests are
// counted at the database worker and at the server.
#include "core/id/uuid_v7.h"
#include "core/network/ostrel_api_client.h"
#include "core/platform/clock.h"
#include "database/database_bench.h"
#include "features/auth/provider/user_session.h"
#include "features/auth/repository/local_user_repository.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/sync/service/sync_push.h"
#include "features/tasks/service/drift_task_data_source.h"
#include "features/tasks/sync/task_remote_mapper.h"
#include "support/alternating_rounds.h"
#include "support/fake_cloud.h"
#include "support/statistics.h"
#include "sync/quiet_sync.h"
#include "sync_kind_list.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Tasks per round and per side: `pushed` and `bare` each send this many.
constexpr int creates = 1000;
constexpr int rounds = 5;

// Every task has the same text and date, so pushed and bare requests carry equal content apart
// from ids and times.
TaskItem benchTask(const QString& userId, Instant now)
{
    TaskItem task;
    // A whole batch shares one `now`, so its ids differ only in the bits beside the timestamp; the
    // final count relies on them being distinct.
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
    // The job owns its outbox and its copies of the user id and time. Row and sync record are
    // written through the same connection, so both belong to the one job.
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

// The requests of a push without the engine: each task's create body posted and its answer awaited.
QCoro::Task<double> bareMilliseconds(TaskRemoteDataSource& remote, QString userId, Instant now)
{
    // Built before the timer starts, so creating ids and bodies is left out of the baseline.
    std::vector<Json> bodies;
    bodies.reserve(creates);
    for (int index = 0; index < creates; ++index) {
        bodies.push_back(taskCreateBody(benchTask(userId, now)));
    }
    QElapsedTimer timer;
    timer.start();
    // The next request starts after the previous answer has arrived, so the requests do not
    // overlap.
    for (Json& body : bodies) {
        const ApiHttpResult answer = co_await remote.createTask(std::move(body));
        // A refusal could come back faster than a create and flatter the baseline, so anything but
        // 201 ends the benchmark.
        if (answer.statusCode != 201) {
            throw std::runtime_error("the cloud refused a bare create");
        }
    }
    co_return bench::millisecondsSince(timer);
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

    quint64 jobs = 0;
    qsizetype requests = 0;
    // Queues a fresh backlog, then times one pass over it. The closure refers to locals of
    // `measure`, which stay alive because `measure` is suspended on `timePairs` while the rounds
    // run.
    auto pushed = [&]() -> QCoro::Task<double> {
        co_await queueCreates(database, sync->outbox(), userId, clock->now());
        // Read after queueing, so the job that wrote the backlog is not charged to the push.
        const quint64 jobsBefore = database.jobsRun();
        const qsizetype requestsBefore = cloud.server().requests().size();
        QElapsedTimer timer;
        timer.start();
        co_await sync->syncNow();
        const double elapsed = bench::millisecondsSince(timer);
        // Added up over the rounds and divided at the end by 1,000 × 5 = 5,000 records; 10,000
        // jobs would print as 2.00 per record.
        jobs += database.jobsRun() - jobsBefore;
        requests += cloud.server().requests().size() - requestsBefore;
        co_return elapsed;
    };
    auto bare = [&] { return bareMilliseconds(remotes.tasks, userId, clock->now()); };
    // `bare` is the baseline and `pushed` the measured side; swapped, the ratio would be turned
    // upside down.
    const bench::PairedTimes times = co_await bench::timePairs(rounds, bare, pushed);
    // Both sides create tasks for the same user, hence the factor 2: 2 × 1,000 × 5 = 10,000. The
    // count is needed because the timing of `syncNow` alone would not show records left behind.
    if (cloud.resources().resources(userId, FakeCloudResources::task).size() != 2 * creates * rounds) {
        throw std::runtime_error("the cloud does not hold every pushed task");
    }
    // Milliseconds for the whole backlog. Times 1,000 and divided by the 1,000 creates, a median
    // of 800 ms prints as 800 µs per record.
    const double median = bench::median(times.measured);
    QTextStream out(stdout);
    out << "### Push of 1,000 pending task creates (one syncNow, loopback fake cloud)\n\n"
        << "| rounds | push median (ms) | slowest (ms) | bare requests median (ms) | ratio | per record (µs) | "
           "database jobs per record | requests per record |\n"
        << "|---|---|---|---|---|---|---|---|\n"
        << "| " << rounds << " | " << bench::figure(median) << " | "
        << bench::figure(*std::max_element(times.measured.begin(), times.measured.end())) << " | "
        << bench::figure(bench::median(times.baseline)) << " | " << bench::figure(bench::median(times.ratios), 2)
        << " | " << bench::figure(median * 1000.0 / creates) << " | "
        << bench::figure(double(jobs) / (creates * rounds), 2) << " | "
        << bench::figure(double(requests) / (creates * rounds), 2) << " |\n\n"
        << "The ratio is the median of the rounds' push time over the bare requests' time (goal: at most 1.5; "
           "at most 2 jobs per record).\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
