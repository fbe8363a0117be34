// What a sync pass costs when nothing waits in the outbox and remote sync is on: database jobs,
// HTTP requests and time per `syncNow`, 1,000 passes in a row against a loopback server that
// answers an empty feed. The push is never called. Jobs and requests are counted at the database
// worker and at the server.
#include "core/network/ostrel_api_client.h"
#include "core/platform/clock.h"
#include "core/view_model/data_changes.h"
#include "database/database_bench.h"
#include "features/auth/provider/user_session.h"
#include "features/auth/repository/local_user_repository.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/sync/service/sync_feed_remote.h"
#include "features/sync/service/sync_pull.h"
#include "features/sync/service/sync_stages.h"
#include "support/fake_http_server.h"
#include "support/statistics.h"
#include "sync_kind_list.h"
#include "user_sync_session.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTextStream>

#include <vector>

namespace {

// Also the divisor of the jobs and requests per pass, so those averages follow when it changes.
constexpr int passes = 1000;

// Answers a pushed record with an exception, since a push would mix its own jobs and requests into
// the idle figures.
class UnusedPush final : public SyncPushStage {
public:
    QCoro::Task<SyncPushResult> push(SyncRecord, QString) override
    {
        throw std::logic_error("an idle pass pushed a record");
        // Not reached, but its presence makes the function a coroutine, so the exception is kept
        // in the task and rethrown where that is awaited instead of leaving the call itself.
        co_return SyncPushResult{};
    }
};

QCoro::Task<> measure()
{
    // Declared before the database, so the folder is destroyed after the database whose file lies
    // in it.
    const bench::ScratchFolder folder;
    AppDatabase database(folder.location(QStringLiteral("idle_pass.sqlite")));
    auto clock = std::make_shared<SystemClock>();
    FakeHttpServer server(clock);
    server.route("GET", QStringLiteral("/v1/changes"), [](const RecordedRequest&) {
        // The null cursor names no further page, so one answer ends the feed.
        return ScriptedAnswer::json(200, Json{{"items", Json::array()}, {"nextCursor", nullptr}});
    });
    QNetworkAccessManager http;
    OstrelApiClient api(
        server.baseUrl(), http, clock, [] { return std::optional(QStringLiteral("bench-token")); },
        []() -> QCoro::Task<bool> { co_return true; });

    LocalUserRepository users(database, *clock);
    UserSession session(users);
    LocalUser user{QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001"), QStringLiteral("Ada"), QStringLiteral("A")};
    co_await session.adoptCloudUser(std::move(user));
    UserSyncSession syncSession(session, {.hasAccessToken = [] { return true; },
                                          .refreshAccessToken = []() -> QCoro::Task<bool> { co_return true; },
                                          .signOut = []() -> QCoro::Task<> { co_return; }});
    SyncRemotes remotes(api);
    const SyncKinds kinds = createSyncKinds(remotes, clock);
    DataChanges changes;
    // Only the push is replaced; the pull is the real stage, so its requests go through `api` and
    // its jobs to `database`. The objects passed by reference are declared above and outlive the
    // coordinator.
    ContentSyncCoordinator sync({
        .database = database,
        .clock = clock,
        .session = syncSession,
        .changes = changes,
        .kinds = kinds,
        .push = std::make_unique<UnusedPush>(),
        .pull = std::make_unique<SyncPull>(database, std::make_unique<HttpSyncFeedRemote>(api), kinds, clock),
        .remoteSyncEnabled = true,
        .closeClient = {},
    });
    // These passes run before the counters are read, so neither the first connection nor other
    // first-use costs enter the times or the counts.
    for (int warmUp = 0; warmUp < 50; ++warmUp) {
        co_await sync.syncNow();
    }

    // Both counters already include the sign-in and the warm-up, so the passes' share is the
    // difference of two readings.
    const quint64 jobsBefore = database.jobsRun();
    const auto requestsBefore = server.requests().size();
    std::vector<double> microseconds;
    microseconds.reserve(passes);
    QElapsedTimer timer;
    for (int pass = 0; pass < passes; ++pass) {
        // Restarts for each pass, so the bookkeeping of the previous one is not timed.
        timer.start();
        co_await sync.syncNow();
        // Converted from nanoseconds: 250,000 ns are stored as 250.0 µs.
        microseconds.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    // Divided as doubles to keep fractions: 2,500 jobs over 1,000 passes give 2.5, where whole
    // numbers would give 2.
    const double jobs = double(database.jobsRun() - jobsBefore) / passes;
    const double requests = double(server.requests().size() - requestsBefore) / passes;

    QTextStream out(stdout);
    out << "### Idle sync pass (nothing pending, remote sync on, empty feed)\n\n"
        << "| passes | database jobs per pass | HTTP requests per pass | median (µs) | 99th percentile (µs) |\n"
        << "|---|---|---|---|---|\n"
        << "| " << passes << " | " << bench::figure(jobs, 2) << " | " << bench::figure(requests, 2) << " | "
        << bench::figure(bench::median(microseconds)) << " | "
        << bench::figure(bench::percentile(microseconds, 0.99)) << " |\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
