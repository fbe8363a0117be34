/*
 * Checks how a sync pass behaves when the user is signed in without an access token. The fixture
 * restores a cached user while the token request hangs, and connects the sync engine's token,
 * refresh and expiry hooks to the real repository and controller. One test lets the renewal
 * succeed inside the pass; the other has it refused, which signs the user out, and then signs in
 * again to see the waiting record pushed.
 */
#include "features/auth/auth_fixture.h"
#include "features/auth/provider/auth_controller.h"
#include "sync_fixture.h"
#include "support/test_runner.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString tokenPath = QStringLiteral("/api/auth/oauth2/token");

// The coordinator's sign-in hooks on the real sign-in objects against the fake cloud, as the app
// wires them: the repository's access token and renewal, and AuthController::logout for an
// expired session. The user got in offline with the cached user, so no access token is held.
struct SignedInOffline : AuthFixture {
    SignedInOffline()
    {
        // An empty token counts as none, so the engine asks for a renewal in both cases.
        engine.hasToken = [this] {
            const std::optional<QString>& token = repository->accessToken();
            return token && !token->isEmpty();
        };
        engine.refresh = [this] { return repository->refreshAccessToken(); };
        engine.signOutOnExpiry = [this] { return controller.logout(); };

        signedInEarlier();
        engine.users.persisted = LocalUser{cloud.account().id, QStringLiteral("Ada"), QStringLiteral("A")};
        // A request that never gets an answer plays the missing network. A refusal would instead
        // end the session.
        cloud.server().script("POST", tokenPath, ScriptedAnswer::faulty(ScriptedAnswer::Fault::neverAnswer));
        Started<void> restore(controller.restore());
        QTRY_COMPARE(cloud.server().count("POST", tokenPath), 1);
        // Moves past the wait for the token request, so restore() gives up on it and falls back to
        // the cached user. This must come after the request is out, hence the poll above.
        clock->advance(20s);
        restore.result();
    }

    // Declared before the controller, which is constructed with its session.
    SyncFixture engine;
    AuthController controller{*repository, engine.session};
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

        await(fixture.engine.sync().syncNow());
        QVERIFY(fixture.repository->accessToken());
        QCOMPARE(fixture.engine.pull->calls, 1);
        QCOMPARE(fixture.controller.status(), AuthStatus::authenticated);
    }

    void aRefusedRenewalSignsOutUntilTheNextSignIn()
    {
        SignedInOffline fixture;
        // The cloud is reachable again but refuses the stored token, which sets this case apart
        // from the timeout during the restore.
        fixture.cloud.revokeAllRefreshTokens();
        const SyncRecord record = fixture.engine.pendingRecord(SyncResourceType::task, SyncOperation::create);
        fixture.engine.insert(record);

        await(fixture.engine.sync().syncNow());
        QCOMPARE(fixture.controller.status(), AuthStatus::unauthenticated);
        QCOMPARE(fixture.engine.session.currentUser(), std::nullopt);
        QCOMPARE(fixture.storedRefreshToken(), std::nullopt);
        // The pass stops at the refused renewal, before either stage is called.
        QVERIFY(fixture.engine.push->pushed.isEmpty());
        QCOMPARE(fixture.engine.pull->calls, 0);

        await(fixture.controller.login());
        QCOMPARE(fixture.controller.status(), AuthStatus::authenticated);
        await(fixture.engine.sync().syncNow());
        // The record outlived the sign-out and goes out with the first pass after the new sign-in.
        QCOMPARE(fixture.engine.push->pushed, QStringList(record.resourceId));
        QCOMPARE(fixture.engine.push->users, QStringList(fixture.cloud.account().id));
        QCOMPARE(fixture.engine.pull->calls, 1);
    }
};

CORVADI_TEST(SyncSignOutTest)
#include "sync_sign_out_test.moc"
