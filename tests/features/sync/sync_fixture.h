#pragma once

#include "core/database/app_database.h"
#include "core/network/ostrel_api_client.h"
#include "core/utils/completer.h"
#include "core/view_model/data_changes.h"
#include "features/auth/memory_user_repository.h"
#include "features/auth/provider/user_session.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/sync/service/sync_metadata_store.h"
#include "features/sync/service/sync_stages.h"
#include "support/database_test_support.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"
#include "sync_kind_list.h"
#include "user_sync_session.h"

#include <QNetworkAccessManager>
#include <QStringList>

#include <deque>
#include <exception>
#include <functional>
#include <memory>

// A push stage that logs what it is handed and does what the test scripts: by default it accepts
// every record (synced, server version + 1). With a gate set, each push waits for the gate first.
class FakePushStage final : public SyncPushStage {
public:
    using Behaviour = std::function<QCoro::Task<SyncPushResult>(SyncRecord record)>;

    QCoro::Task<SyncPushResult> push(SyncRecord record, QString userId) override;

    Behaviour behaviour;
    std::shared_ptr<Completer<bool>> gate;
    QStringList pushed;
    QStringList users;
};

// A pull stage that counts its calls and answers as scripted: first it runs `during` (a test's
// interference, such as a sign-out), then it throws the next scripted failure, if any, else
// answers that it changed `changes`.
class FakePullStage final : public SyncPullStage {
public:
    QCoro::Task<DataKinds> pull(QString userId) override;

    int calls = 0;
    DataKinds changes;
    std::function<QCoro::Task<>()> during;
    std::deque<std::exception_ptr> failures;
};

// A coordinator over a fresh database with fake stages, a fake clock, the application's synced
// kinds (whose remotes it never calls), the announcer of its passes' changes, a session over an
// in-memory user store and scripted
// sign-in hooks: by default a token is held, a renewal succeeds and an expired session clears the
// session as a sign-out does. The hooks count their calls. A test of a real push stage passes its
// clock and a maker of the stage; `push` is then null; likewise a maker of a real pull stage makes
// `pull` null.
struct SyncFixture {
    static inline const QString userId = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001");
    static inline const QString otherUserId = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000002");

    using PushMaker = std::function<std::unique_ptr<SyncPushStage>(const AppDatabase& database)>;
    using PullMaker = std::function<std::unique_ptr<SyncPullStage>(const AppDatabase& database)>;

    explicit SyncFixture(bool remoteSyncEnabled = true,
                         std::shared_ptr<FakeClock> sharedClock = std::make_shared<FakeClock>(TestProfile::defaultStart()),
                         const PushMaker& makePush = {}, const PullMaker& makePull = {});
    ~SyncFixture();

    ContentSyncCoordinator& sync() { return *coordinator; }

    void signIn(const QString& id = userId);
    void signOut();

    // A record as a first local change leaves it, created `age` before now.
    SyncRecord pendingRecord(const QString& resourceType, SyncOperation operation,
                             std::chrono::milliseconds age = std::chrono::milliseconds(0)) const;
    void insert(const SyncRecord& record);
    std::optional<SyncRecord> record(const QString& resourceType, const QString& resourceId);
    std::optional<SyncRecord> record(const SyncRecord& like) { return record(like.resourceType, like.resourceId); }
    // Returns once every database job queued before has ended and its coroutine resumed.
    void drainJobs();
    // markLocalChange inside a write job of its own.
    LocalChangeReceipt mark(SyncOperation operation, const QString& resourceId, const QString& resourceType);

    // A pending project create and a pending task create, stored, in push order.
    std::pair<SyncRecord, SyncRecord> insertProjectAndTask();

    // Push behaviours.
    FakePushStage::Behaviour acceptPush();
    FakePushStage::Behaviour leavePush(SyncPushResult result = {});
    FakePushStage::Behaviour retryPush(const QString& code, SyncPushResult::Next next = SyncPushResult::Next::goOn);

    TestDatabaseFolder folder;
    std::unique_ptr<AppDatabase> database = folder.open();
    std::shared_ptr<FakeClock> clock;
    SyncMetadataStore store;
    MemoryUserRepository users;
    UserSession session{users};
    DataChanges changes;
    FakePushStage* push = nullptr;
    FakePullStage* pull = nullptr;

    std::function<bool()> hasToken = [] { return true; };
    std::function<QCoro::Task<bool>()> refresh;
    std::function<QCoro::Task<>()> signOutOnExpiry;
    int refreshes = 0;
    int expiries = 0;
    int closes = 0;
    UserSyncSession syncSession;
    QNetworkAccessManager http;
    OstrelApiClient unusedApi;
    SyncRemotes unusedRemotes{unusedApi};
    std::unique_ptr<ContentSyncCoordinator> coordinator;
};
