// The device of the kill test, a process of its own: it opens its database file, makes the steps of
// workloadSteps() from `--from` on, one job each, as a repository does (a pass starts after each
// change without being waited for), and prints "ack <step>" once a step has committed. Then it
// syncs until nothing waits, prints "settled" and ends. The parent kills it at any moment on the
// way. Its clock is a fake one that it moves on itself, so backoffs run out without waiting.
//
//   sync_kill_child --database <file> --api <base URL> --token <access token> --user <id> --from <step>

#include "core/database/app_database.h"
#include "core/network/ostrel_api_client.h"
#include "core/view_model/data_changes.h"
#include "features/auth/memory_user_repository.h"
#include "features/auth/provider/user_session.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/sync/service/sync_feed_remote.h"
#include "features/sync/service/sync_pull.h"
#include "features/sync/service/sync_push.h"
#include "support/database_test_support.h"
#include "support/fake_clock.h"
#include "support/kill_child.h"
#include "support/test_environment.h"
#include "sync_kind_list.h"
#include "user_sync_session.h"
#include "workload_steps.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QNetworkAccessManager>

using namespace std::chrono_literals;

namespace {

struct Options {
    QString database;
    QString api;
    QString token;
    QString userId;
    int from = 0;
};

Options parse(const QCoreApplication& application)
{
    QCommandLineParser parser;
    for (const char* name : {"database", "api", "token", "user", "from"}) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    parser.process(application);
    return {parser.value(QStringLiteral("database")), parser.value(QStringLiteral("api")),
            parser.value(QStringLiteral("token")), parser.value(QStringLiteral("user")),
            parser.value(QStringLiteral("from")).toInt()};
}

// The sync engine as the wiring builds it, over the device's own clock and the given token.
struct Device {
    explicit Device(const Options& options, const AppDatabase& database)
        : clock(std::make_shared<FakeClock>(TestProfile::defaultStart() + std::chrono::minutes(options.from)))
        , api(options.api, http, clock, [token = options.token] { return std::optional(token); },
              []() -> QCoro::Task<bool> { co_return false; })
        , remotes(api)
        , kinds(createSyncKinds(remotes, clock))
        , syncSession(session, {.hasAccessToken = [] { return true; },
                                .refreshAccessToken = []() -> QCoro::Task<bool> { co_return false; },
                                .signOut = []() -> QCoro::Task<> { co_return; }})
        , sync({.database = database,
                .clock = clock,
                .session = syncSession,
                .changes = changes,
                .kinds = kinds,
                .push = std::make_unique<SyncPush>(database, clock, kinds),
                .pull = std::make_unique<SyncPull>(database, std::make_unique<HttpSyncFeedRemote>(api), kinds, clock),
                .remoteSyncEnabled = true,
                .closeClient = {}})
    {
    }

    std::shared_ptr<FakeClock> clock;
    QNetworkAccessManager http;
    OstrelApiClient api;
    SyncRemotes remotes;
    SyncKinds kinds;
    MemoryUserRepository users;
    UserSession session{users};
    UserSyncSession syncSession;
    DataChanges changes;
    ContentSyncCoordinator sync;
};

QCoro::Task<bool> nothingWaits(const AppDatabase& database, std::shared_ptr<Clock> clock)
{
    auto pending = [store = SyncMetadataStore(std::move(clock))](SqlConnection& sql) {
        return store.pending(sql, SyncMetadataStore::PendingScope::includeFailed).empty();
    };
    co_return co_await database.read(std::move(pending));
}

QCoro::Task<int> run(Options options)
{
    AppDatabase database(DatabaseLocation{options.database, QStringLiteral("kill-child"), sharedTemporaryDirectory()});
    auto addUser = [userId = options.userId](SqlConnection& sql) {
        if (sql.selectRows("SELECT id FROM users WHERE id = ?", userId).empty()) {
            insertUser(sql, userId);
        }
    };
    co_await database.write(std::move(addUser));
    Device device(options, database);
    co_await device.session.adoptCloudUser(LocalUser{options.userId, QStringLiteral("Ada"), QStringLiteral("A")});
    const QList<WorkloadStep>& steps = workloadSteps();
    for (qsizetype index = options.from; index < steps.size(); ++index) {
        auto change = [step = steps[index], outbox = device.sync.outbox(), userId = options.userId](SqlConnection& sql) {
            return step.apply(sql, outbox, userId);
        };
        const LocalChangeReceipt receipt = co_await database.write(std::move(change));
        reportToParent("ack " + QByteArray::number(index));
        device.sync.afterLocalChange(receipt);
        device.clock->advance(1s);
    }
    for (int round = 0; round < 20; ++round) {
        device.clock->advance(31s);
        co_await device.sync.syncNow();
        if (co_await nothingWaits(database, device.clock)) {
            co_await device.sync.syncNow();
            reportToParent("settled");
            co_return 0;
        }
    }
    co_return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const Options options = parse(application);
    return runKillChild(application, "sync_kill_child", [options] { return run(options); });
}
