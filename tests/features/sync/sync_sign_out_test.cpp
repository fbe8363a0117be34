#include "features/auth/auth_fixture.h"
#include "features/auth/provider/auth_controller.h"
#include "sync_fixture.h"
#include "support/test_runner.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString tokenPath = QStringLiteral("/api/auth/oauth2/token");

// The coordinator over the real sign-in objects against the fake cloud, wired as the app wires
// it: the repository's access token and renewal, and AuthController::logout for an expired
// session. The user got in offline with the cached user, so no access token is held.
struct SignedInOffline : AuthFixture {
    SignedInOffline()
    {
        auto pushStage = std::make_unique<FakePushStage>();
        auto pullStage = std::make_unique<FakePullStage>();
        push = pushStage.get();
        pull = pullStage.get();
        push->behaviour = [](SyncRecord) -> QCoro::Task<SyncPushResult> { co_return SyncPushResult{}; };
        coordinator = std::make_unique<ContentSyncCoordinator>(ContentSyncCoordinator::Dependencies{
            .database = *database,
            .clock = clock,
            .session = session,
            .push = std::move(pushStage),
            .pull = std::move(pullStage),
            .remoteSyncEnabled = true,
            .hasAccessToken =
                [this] {
                    const std::optional<QString>& token = repository->accessToken();
                    return token && !token->isEmpty();
                },
            .refreshAccessToken = [this] { return repository->refreshAccessToken(); },
            .onSessionExpired = [this] { return controller.logout(); },
            .closeClient = {},
        });

        signedInEarlier();
        users.persisted = LocalUser{cloud.account().id, QStringLiteral("Ada"), QStringLiteral("A")};
        cloud.server().script("POST", tokenPath, ScriptedAnswer::faulty(ScriptedAnswer::Fault::neverAnswer));
        Started<void> restore(controller.restore());
        QTRY_COMPARE(cloud.server().count("POST", tokenPath), 1);
        clock->advance(20s);
        restore.result();
    }

    TestDatabaseFolder folder;
    std::unique_ptr<AppDatabase> database = folder.open();
    MemoryUserRepository users;
    UserSession session{users};
    AuthController controller{*repository, session};
    FakePushStage* push = nullptr;
    FakePullStage* pull = nullptr;
    std::unique_ptr<ContentSyncCoordinator> coordinator;
};

} // namespace

class SyncSignOutTest : public QObject {
    Q_OBJECT

private slots:
    void aMissingTokenIsRenewedOnceTheNetworkIsBack()
    {
        SignedInOffline fixture;
        QCOMPARE(fixture.controller.status(), AuthStatus::authenticated);
        QCOMPARE(fixture.repository->accessToken(), std::nullopt);

        await(fixture.coordinator->syncNow());
        QVERIFY(fixture.repository->accessToken());
        QCOMPARE(fixture.pull->calls, 1);
        QCOMPARE(fixture.controller.status(), AuthStatus::authenticated);
    }

    void aRefusedRenewalSignsOutUntilTheNextSignIn()
    {
        SignedInOffline fixture;
        fixture.cloud.revokeAllRefreshTokens();
        const SyncRecord record = [&] {
            SyncRecord made;
            made.resourceType = SyncResourceType::task;
            made.resourceId = QStringLiteral("0195e4c2-1b0a-7000-8000-0000000000aa");
            made.pendingOperation = SyncOperation::create;
            made.localRevision = 1;
            made.createdAt = fixture.clock->now();
            made.updatedAt = made.createdAt;
            return made;
        }();
        writeNow(*fixture.database, [&](SqlConnection& sql) { SyncMetadataStore(fixture.clock).insert(sql, record); });

        await(fixture.coordinator->syncNow());
        QCOMPARE(fixture.controller.status(), AuthStatus::unauthenticated);
        QCOMPARE(fixture.session.currentUser(), std::nullopt);
        QCOMPARE(fixture.storedRefreshToken(), std::nullopt);
        QVERIFY(fixture.push->pushed.isEmpty());
        QCOMPARE(fixture.pull->calls, 0);

        await(fixture.controller.login());
        QCOMPARE(fixture.controller.status(), AuthStatus::authenticated);
        await(fixture.coordinator->syncNow());
        QCOMPARE(fixture.push->pushed, QStringList(record.resourceId));
        QCOMPARE(fixture.push->users, QStringList(fixture.cloud.account().id));
        QCOMPARE(fixture.pull->calls, 1);
    }
};

CORVADI_TEST(SyncSignOutTest)
#include "sync_sign_out_test.moc"
