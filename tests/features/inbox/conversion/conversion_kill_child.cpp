// The confirming side of the conversion kill test, a process of its own over the test's database
// file. With `--prepare <count>` it stores the signed-in user and <count> material items in
// processing, each with an active conversion session of three revisions. Otherwise it confirms the
// sessions, in the order of their items' ids from `--from` on, one after another as the conversion
// page does (the current revision's draft prepared, then the repository's confirm), printing
// "confirming <index>" before each confirm and "confirmed <index>" once it committed. It prints
// "done" at the end; the parent kills it at any moment on the way.
//
//   conversion_kill_child --database <file> (--prepare <count> | --from <index>)

#include "core/database/app_database.h"
#include "core/database/sql_connection.h"
#include "core/platform/clock.h"
#include "core/view_model/data_changes.h"
#include "features/auth/memory_user_repository.h"
#include "features/auth/provider/user_session.h"
#include "features/content/ingestion/service/content_ingestion_service.h"
#include "features/content/repository/session_content_repository.h"
#include "features/inbox/conversion/repository/session_conversion_repository.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/projects/repository/session_project_repository.h"
#include "features/sync/cloud_fixture.h"
#include "features/sync/sync_fixture.h"
#include "support/database_test_support.h"
#include "support/kill_child.h"
#include "user_sync_session.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <memory>
#include <optional>
#include <utility>

namespace {

const QString userId = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001");
constexpr int revisionsPerSession = 3;

struct Options {
    QString database;
    int prepare = 0;
    int from = 0;
};

Options parse(const QCoreApplication& application)
{
    QCommandLineParser parser;
    for (const char* name : {"database", "prepare", "from"}) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    parser.process(application);
    return {parser.value(QStringLiteral("database")), parser.value(QStringLiteral("prepare")).toInt(),
            parser.value(QStringLiteral("from")).toInt()};
}

// Passes that end at their first push, pushing nothing: every change stays recorded in the outbox
// as it was written, and a pass costs the same however many changes wait.
std::unique_ptr<SyncPushStage> keepingPush()
{
    auto push = std::make_unique<FakePushStage>();
    push->behaviour = [](SyncRecord) -> QCoro::Task<SyncPushResult> {
        SyncPushResult result;
        result.next = SyncPushResult::Next::abort;
        co_return result;
    };
    return push;
}

// The repositories of a conversion as the wiring builds them, over the file, for a signed-in cloud
// user with remote sync on.
struct Device {
    explicit Device(const AppDatabase& database)
        : syncSession(session, {.hasAccessToken = [] { return true; },
                                .refreshAccessToken = []() -> QCoro::Task<bool> { co_return true; },
                                .signOut = []() -> QCoro::Task<> { co_return; }})
        , sync({.database = database,
                .clock = clock,
                .session = syncSession,
                .changes = changes,
                .kinds = SyncKinds(),
                .push = keepingPush(),
                .pull = std::make_unique<FakePullStage>(),
                .remoteSyncEnabled = true,
                .closeClient = {}})
        , collaborators{session, database, sync, changes, *clock}
    {
    }

    std::shared_ptr<SystemClock> clock = std::make_shared<SystemClock>();
    MemoryUserRepository users;
    UserSession session{users};
    UserSyncSession syncSession;
    DataChanges changes;
    ContentSyncCoordinator sync;
    PlanningCollaborators collaborators;
    SessionProjectRepository projects{collaborators};
    SessionContentRepository contents{collaborators};
    ContentIngestionService ingestion{session, projects, contents};
    SessionConversionRepository conversions{collaborators};
};

ContentDraft revisionDraft(int revision)
{
    ContentDraft draft = sampleDraft();
    draft.title = QStringLiteral("Markets at dawn, take %1").arg(revision);
    draft.projectId.reset();
    return draft;
}

QCoro::Task<> prepare(const AppDatabase& database, Device& device, int count)
{
    for (int number = 0; number < count; ++number) {
        InboxItem item = sampleInboxItem(uuid(100 + number), userId);
        item.convertedContentId.reset();
        item.sourceReference.reset();
        auto insert = [item, first = number == 0](SqlConnection& sql) {
            if (first) {
                insertUser(sql, userId);
            }
            DriftInboxLocalDataSource().insert(sql, item);
        };
        co_await database.write(std::move(insert));
        const ConversionSession session = co_await device.conversions.create(item.id, revisionDraft(1));
        for (int revision = 2; revision <= revisionsPerSession; ++revision) {
            // A revision keeps the session's origin and request id, as the conversion service's do.
            ContentDraft draft = revisionDraft(revision);
            draft.origin = session.currentRevision().draft.origin;
            co_await device.conversions.addRevision(session.id, std::move(draft), QStringLiteral("Shorter"),
                                                    DraftRevisionSource::ai);
        }
    }
}

QCoro::Task<QStringList> sessionIds(const AppDatabase& database)
{
    auto read = [](SqlConnection& sql) {
        return rowsAsText(sql, "SELECT s.id FROM conversion_sessions s JOIN inbox_items i ON i.id = s.inbox_item_id "
                               "ORDER BY i.id");
    };
    co_return co_await database.read(std::move(read));
}

QCoro::Task<> confirmFrom(const AppDatabase& database, Device& device, int from)
{
    const QStringList ids = co_await sessionIds(database);
    for (qsizetype index = from; index < ids.size(); ++index) {
        const std::optional<ConversionSession> session = co_await device.conversions.getById(ids[index]);
        PreparedContentDraft draft = co_await device.ingestion.prepareDraft(session.value().currentRevision().draft);
        reportToParent("confirming " + QByteArray::number(index));
        co_await device.conversions.confirm(ids[index], std::move(draft));
        reportToParent("confirmed " + QByteArray::number(index));
    }
}

QCoro::Task<int> run(Options options)
{
    AppDatabase database(DatabaseLocation{options.database, QStringLiteral("kill-child"), sharedTemporaryDirectory()});
    Device device(database);
    co_await device.session.adoptCloudUser(LocalUser{userId, QStringLiteral("Ada"), QStringLiteral("A")});
    if (options.prepare > 0) {
        co_await prepare(database, device, options.prepare);
    } else {
        co_await confirmFrom(database, device, options.from);
    }
    // The passes the changes started end before the database closes.
    co_await device.sync.syncNow();
    reportToParent("done");
    co_return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const Options options = parse(application);
    return runKillChild(application, "conversion_kill_child", [options] { return run(options); });
}
