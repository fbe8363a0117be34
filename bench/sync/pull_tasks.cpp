// What pulling costs against its two halves done alone: 10,000 remote task changes pulled from the
// fake cloud's change feed over loopback HTTP (100 per page, JSON both ways, the pages applied
// with their sync records while the next ones are fetched) into an empty database, against fetching
// the feed alone (every page fetched and decoded, nothing applied) plus inserting the same 10,000
// task rows in one plain job. One pull reads at most 50 pages, so the feed takes several pulls, as
// it takes several passes in the app. Each run uses fresh databases; the ratio is the median of the
// runs' pull / (feed + insert).
#include "core/database/sql_connection.h"
#include "core/id/uuid_v7.h"
#include "core/network/ostrel_api_client.h"
#include "core/platform/clock.h"
#include "database/database_bench.h"
#include "features/auth/provider/user_session.h"
#include "features/auth/repository/local_user_repository.h"
#include "features/sync/service/sync_feed_remote.h"
#include "features/sync/service/sync_pull.h"
#include "features/tasks/service/drift_task_data_source.h"
#include "features/tasks/sync/task_remote_mapper.h"
#include "support/fake_cloud.h"
#include "support/statistics.h"
#include "sync_kind_list.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTextStream>

#include <vector>

namespace {

constexpr int changes = 10'000;
constexpr int runs = 5;
const QString userId = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001");

TaskItem taskNumber(int n, Instant now)
{
    TaskItem task;
    task.id = createUuidV7();
    task.userId = userId;
    task.title = QStringLiteral("Task %1").arg(n);
    task.notes = QStringLiteral("Remote notes of task %1").arg(n);
    task.scheduledDate = QDate(2026, 3, 1).addDays(n % 60);
    task.createdAt = now;
    task.updatedAt = now;
    return task;
}

// A fresh database with the user's row, as a sign-in leaves it.
QCoro::Task<std::unique_ptr<AppDatabase>> signedInDatabase(const bench::ScratchFolder& folder, const QString& name,
                                                          Clock& clock)
{
    auto database = std::make_unique<AppDatabase>(folder.location(name));
    LocalUserRepository users(*database, clock);
    UserSession session(users);
    LocalUser user{userId, QStringLiteral("Ada"), QStringLiteral("A")};
    co_await session.adoptCloudUser(std::move(user));
    co_return database;
}

QCoro::Task<double> pullMilliseconds(const AppDatabase& database, OstrelApiClient& api,
                                     std::shared_ptr<Clock> clock)
{
    SyncRemotes remotes(api);
    SyncPull pull(database, std::make_unique<HttpSyncFeedRemote>(api), createSyncKinds(remotes, clock), clock);
    QElapsedTimer timer;
    timer.start();
    while (!(co_await pull.pull(userId)).isEmpty()) {
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    auto count = [](SqlConnection& sql) { return DriftTaskDataSource().readForUser(sql, userId).size(); };
    if (co_await database.read(std::move(count)) != changes) {
        throw std::runtime_error("the pull did not bring every task");
    }
    co_return elapsed;
}

// The network and JSON share: every page of the feed fetched and decoded, nothing applied.
QCoro::Task<double> feedMilliseconds(OstrelApiClient& api)
{
    HttpSyncFeedRemote feed(api);
    QElapsedTimer timer;
    timer.start();
    std::optional<QString> cursor;
    do {
        const ApiHttpResult page = co_await feed.changes(cursor);
        cursor = json::stringAt(page.json, "nextCursor");
    } while (cursor);
    co_return double(timer.nsecsElapsed()) / 1e6;
}

QCoro::Task<double> plainInsertMilliseconds(const AppDatabase& database, std::vector<TaskItem> tasks)
{
    QElapsedTimer timer;
    timer.start();
    auto insertAll = [tasks = std::move(tasks)](SqlConnection& sql) {
        const DriftTaskDataSource source;
        for (const TaskItem& task : tasks) {
            source.insert(sql, task);
        }
    };
    co_await database.write(std::move(insertAll));
    co_return double(timer.nsecsElapsed()) / 1e6;
}

QCoro::Task<> measure()
{
    const bench::ScratchFolder folder;
    auto clock = std::make_shared<SystemClock>();
    FakeCloud cloud(clock);
    std::vector<TaskItem> tasks;
    tasks.reserve(changes);
    for (int n = 0; n < changes; ++n) {
        tasks.push_back(taskNumber(n, clock->now()));
        cloud.resources().putRemote(userId, FakeCloudResources::task, taskCreateBody(tasks.back()));
    }
    QNetworkAccessManager http;
    const QString token = cloud.issueAccessToken(userId);
    OstrelApiClient api(
        cloud.baseUrl(), http, clock, [token] { return std::optional(token); },
        []() -> QCoro::Task<bool> { co_return false; });

    std::vector<double> fetched;
    std::vector<double> pulled;
    std::vector<double> inserted;
    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run) {
        const auto pullDatabase =
            co_await signedInDatabase(folder, QStringLiteral("pull_%1.sqlite").arg(run), *clock);
        fetched.push_back(co_await feedMilliseconds(api));
        pulled.push_back(co_await pullMilliseconds(*pullDatabase, api, clock));
        const auto plainDatabase =
            co_await signedInDatabase(folder, QStringLiteral("plain_%1.sqlite").arg(run), *clock);
        inserted.push_back(co_await plainInsertMilliseconds(*plainDatabase, tasks));
        ratios.push_back(pulled.back() / (fetched.back() + inserted.back()));
    }

    QTextStream out(stdout);
    out << "### Pull of " << changes << " remote task changes (100 per page) against the feed alone plus one plain "
           "insert job\n\n"
        << "| runs | pull, feed over loopback HTTP (ms) | fetching the feed alone (ms) | plain insert of the rows (ms) | "
           "pull / (feed + insert) |\n"
        << "|---|---|---|---|---|\n"
        << "| " << runs << " | " << bench::figure(bench::median(pulled)) << " | "
        << bench::figure(bench::median(fetched)) << " | " << bench::figure(bench::median(inserted)) << " | "
        << bench::figure(bench::median(ratios), 2) << " |\n\n"
        << "The ratio is the median of the runs' own ratios (goal: at most 1.2).\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
