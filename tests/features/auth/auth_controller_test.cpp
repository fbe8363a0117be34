/*
 * Checks how the auth controller turns restoring, signing in, cancelling and signing out into a
 * status, an error message and a session user. The controller runs over the real repository, which
 * talks to a fake cloud, keychain and browser, while users are kept in memory. Tests set up stored
 * tokens and failures first, then start the operation. Where a time-out is wanted, they wait for
 * the request to reach the server before they move the fake clock.
 */
#include "auth_fixture.h"
#include "features/auth/provider/auth_controller.h"
#include "features/auth/provider/user_session.h"
#include "memory_user_repository.h"
#include "core/platform/channel_errors.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Serves both to script the endpoint's answers and to count the renewals that reached it.
const QString tokenPath = QStringLiteral("/api/auth/oauth2/token");
// Equal to the user that the fake cloud signs in, so one expected value fits both a user adopted
// online and one read from the device.
const LocalUser cachedUser{QStringLiteral("user-1"), QStringLiteral("ada@example.com"), QStringLiteral("a")};

// The controller over the sign-in objects of an AuthFixture and a session over an in-memory user
// store.
struct ControllerFixture : AuthFixture {
    using AuthFixture::AuthFixture;

    // The order matters: the session refers to the users and the controller to the session, and
    // members are built from top to bottom. The repository comes from the base, which is complete
    // by then.
    MemoryUserRepository users;
    UserSession session{users};
    AuthController controller{*repository, session};

    // The token endpoint stops answering; the next renewal times out after its 20 s.
    void goOffline() { cloud.server().script("POST", tokenPath, ScriptedAnswer::faulty(ScriptedAnswer::Fault::neverAnswer)); }

    // Runs `restore` while offline, moving the clock past the renewal's time-out.
    void restoreOffline()
    {
        // Must come before the restore starts, or its renewal would get a normal answer.
        goOffline();
        Started<void> restore(controller.restore());
        // The renewal has to be under way before the clock moves; time that passes earlier would
        // not count towards its 20 s.
        QTRY_COMPARE(cloud.server().count("POST", tokenPath), 1);
        clock->advance(20s);
        restore.result();
    }
};

using Setup = void (*)(ControllerFixture&);

} // namespace

// Lets the function pointer, and the enum below, be stored in test columns and read back by
// QFETCH. The declarations have to stand outside any namespace.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(AuthStatus)

class AuthControllerTest : public QObject {
    Q_OBJECT

private slots:
    void messagesForCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // The rows up to `auth_not_configured` have a text of their own. `session_expired` and
        // `invalid_grant` share one, and the last three rows get the general text for an
        // unfinished sign-in.
        QTest::newRow("state_mismatch") << "state_mismatch" << "登录校验失败，请重试";
        QTest::newRow("missing_code") << "missing_code" << "登录没有返回授权码";
        QTest::newRow("redirect_mismatch") << "redirect_mismatch" << "登录回调地址不正确";
        QTest::newRow("browser_launch_failed") << "browser_launch_failed" << "无法打开系统浏览器";
        QTest::newRow("login_timed_out") << "login_timed_out" << "登录超时，请重试";
        QTest::newRow("login_cancelled") << "login_cancelled" << "登录已取消";
        QTest::newRow("auth_not_configured") << "auth_not_configured" << "当前构建没有配置认证服务";
        QTest::newRow("session_expired") << "session_expired" << "登录已失效，请重新登录";
        QTest::newRow("invalid_grant") << "invalid_grant" << "登录已失效，请重新登录";
        QTest::newRow("network_unavailable") << "network_unavailable" << "登录没有完成";
        QTest::newRow("authorization_failed") << "authorization_failed" << "登录没有完成";
        QTest::newRow("identity_mismatch") << "identity_mismatch" << "登录没有完成";
    }

    void messagesForCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QCOMPARE(authErrorMessage(code), message);
    }

    void statusesHaveTheirTextForm()
    {
        QCOMPARE(authStatusText(AuthStatus::loading), QStringLiteral("AuthStatus.loading"));
        QCOMPARE(authStatusText(AuthStatus::error), QStringLiteral("AuthStatus.error"));
    }

    void restoreOfAnUnconfiguredBuildEndsSignedOut()
    {
        // Endpoints resolved from nothing stand for a build without an auth service. That is a
        // normal signed-out state and not an error.
        ControllerFixture fixture(AppEndpoints::resolve({}));
        QCOMPARE(fixture.controller.status(), AuthStatus::loading);
        QSignalSpy changed(&fixture.controller, &AuthController::changed);
        await(fixture.controller.restore());
        QCOMPARE(fixture.controller.status(), AuthStatus::unauthenticated);
        QCOMPARE(fixture.controller.errorMessage(), std::nullopt);
        QCOMPARE(changed.size(), 2); // the start, then the outcome
        // The outcome is reached without asking the server.
        QVERIFY(fixture.cloud.server().requests().isEmpty());
    }

    void restoreMatrix_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<AuthStatus>("status");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::addColumn<bool>("signedIn");
        // Lambdas without captures convert to the plain function pointer `Setup`, so a row can
        // carry its own preparation.
        const auto stored = [](ControllerFixture& fixture) { fixture.signedInEarlier(); };
        const auto storedAndCached = [](ControllerFixture& fixture) {
            fixture.signedInEarlier();
            fixture.users.persisted = cachedUser;
        };
        const QString unfinished = QStringLiteral("登录没有完成");
        const QString unrecoverable = QStringLiteral("登录状态暂时无法恢复");

        QTest::newRow("stored session") << Setup(stored) << false << AuthStatus::authenticated << "" << true;
        QTest::newRow("nothing stored") << Setup([](ControllerFixture&) {}) << false << AuthStatus::unauthenticated
                                        << "" << false;
        QTest::newRow("offline, cached user") << Setup(storedAndCached) << true << AuthStatus::authenticated << ""
                                              << true;
        // Without a cached user there is nobody to fall back to, so the network failure itself
        // becomes the message.
        QTest::newRow("offline, no cached user") << Setup(stored) << true << AuthStatus::error << unfinished << false;
        // A refused first renewal ends signed out without a message. The next row differs: its
        // session is accepted first and refused later, which the user is told about.
        QTest::newRow("revoked token") << Setup([](ControllerFixture& fixture) {
            fixture.signedInEarlier();
            fixture.cloud.revokeAllRefreshTokens();
        }) << false << AuthStatus::unauthenticated << "" << false;
        // The three answers follow the restore: a renewal that yields "at-first", a 401 for the
        // call that uses it, then a refusal of the second renewal.
        QTest::newRow("expired: 401, then a refused renewal") << Setup([](ControllerFixture& fixture) {
            fixture.signedInEarlier();
            auto& server = fixture.cloud.server();
            server.script("POST", tokenPath, ScriptedAnswer::json(200, Json{{"access_token", "at-first"}}));
            server.script("POST", "/v1/bootstrap", ScriptedAnswer::empty(401));
            server.script("POST", tokenPath, ScriptedAnswer::json(400, Json{{"error", "invalid_grant"}}));
        }) << false << AuthStatus::error << "登录已失效，请重新登录" << false;
        QTest::newRow("offline fallback, keychain broken") << Setup([](ControllerFixture& fixture) {
            fixture.signedInEarlier();
            fixture.users.persisted = cachedUser;
            // The repository's two reads succeed; the fallback's own read fails.
            fixture.keychain.failWhen = [reads = 0](const MethodCall& call) mutable {
                return call.method == QLatin1String("read") && ++reads > 2;
            };
        }) << true << AuthStatus::error << unrecoverable << false;
        QTest::newRow("offline fallback, user store broken") << Setup([](ControllerFixture& fixture) {
            fixture.signedInEarlier();
            fixture.users.persisted = cachedUser;
            fixture.users.failReads = true;
        }) << true << AuthStatus::error << unrecoverable << false;
        // Here the cloud answers, but the user cannot be stored. The restore must not leave a
        // session whose user was not saved.
        QTest::newRow("adopting the user fails") << Setup([](ControllerFixture& fixture) {
            fixture.signedInEarlier();
            fixture.users.failWrites = true;
        }) << false << AuthStatus::error << unrecoverable << false;
    }

    void restoreMatrix()
    {
        QFETCH(Setup, setup);
        QFETCH(bool, offline);
        QFETCH(AuthStatus, status);
        QFETCH(QString, message);
        QFETCH(bool, signedIn);
        ControllerFixture fixture;
        // Runs before the restore, which reads the stored token and the cached user.
        setup(fixture);
        if (offline) {
            fixture.restoreOffline();
        } else {
            await(fixture.controller.restore());
        }
        QCOMPARE(fixture.controller.status(), status);
        // An absent message and an empty one compare equal here, which lets the table write "no
        // message" as an empty text.
        QCOMPARE(fixture.controller.errorMessage().value_or(QString()), message);
        QCOMPARE(fixture.session.currentUser(), signedIn ? std::optional(cachedUser) : std::nullopt);
        if (signedIn) {
            // Offline, the user works from the device until the sync engine renews the token.
            QCOMPARE(fixture.repository->accessToken().has_value(), !offline);
        }
    }

    void cancelDoesNothingWhileRestoring()
    {
        ControllerFixture fixture;
        fixture.signedInEarlier();
        // The cached user makes the timed-out restore end authenticated, so a cancellation that
        // took effect would show in the final status.
        fixture.users.persisted = cachedUser;
        fixture.goOffline();
        Started<void> restore(fixture.controller.restore());
        QTRY_COMPARE(fixture.cloud.server().count("POST", tokenPath), 1);
        fixture.controller.cancelLogin();
        // A restore has the status `loading` just as a sign-in has, so the status alone cannot
        // tell `cancelLogin` whether there is something to cancel.
        QCOMPARE(fixture.controller.status(), AuthStatus::loading);
        fixture.clock->advance(20s);
        restore.result();
        QCOMPARE(fixture.controller.status(), AuthStatus::authenticated);
    }

    void loginAdoptsTheCloudUser()
    {
        ControllerFixture fixture;
        QList<AuthStatus> seen;
        // Reads the status inside the signal, which records the order of the changes and proves
        // that the status is set before listeners hear of it.
        connect(&fixture.controller, &AuthController::changed, this,
                [&] { seen << fixture.controller.status(); });
        await(fixture.controller.login());
        QCOMPARE(seen, (QList<AuthStatus>{AuthStatus::loading, AuthStatus::authenticated}));
        QCOMPARE(fixture.session.currentUser(), std::optional(cachedUser));
    }

    void loginFailuresBecomeMessages()
    {
        ControllerFixture fixture;
        // A refusal on the authorize page comes back through the browser; the server's own code is
        // not shown to the user.
        fixture.cloud.setAuthorizeError(QStringLiteral("access_denied"));
        await(fixture.controller.login());
        QCOMPARE(fixture.controller.status(), AuthStatus::error);
        QCOMPARE(fixture.controller.errorMessage(), std::optional(QStringLiteral("登录没有完成")));

        // The next attempt starts clean.
        fixture.cloud.setAuthorizeError(std::nullopt);
        await(fixture.controller.login());
        QCOMPARE(fixture.controller.status(), AuthStatus::authenticated);
        QCOMPARE(fixture.controller.errorMessage(), std::nullopt);
    }

    void aFailureWithoutACodeIsUnfinished()
    {
        ControllerFixture fixture;
        // The sign-in gets as far as storing its token. The keychain failure has no sign-in code,
        // so the general text is used.
        fixture.keychain.failEvery(QStringLiteral("write"));
        await(fixture.controller.login());
        QCOMPARE(fixture.controller.errorMessage(), std::optional(QStringLiteral("登录没有完成")));
    }

    void cancellingASignInShowsItsMessage()
    {
        ControllerFixture fixture;
        // The page is opened but not followed, so no callback arrives and the sign-in stays
        // pending.
        fixture.browser.follows = false;
        Started<void> login(fixture.controller.login());
        // Waits for the page, so that there is a sign-in in progress to cancel.
        QTRY_COMPARE(fixture.browser.opened.size(), 1);
        QCOMPARE(fixture.controller.status(), AuthStatus::loading);
        fixture.controller.cancelLogin();
        login.result();
        QCOMPARE(fixture.controller.status(), AuthStatus::error);
        QCOMPARE(fixture.controller.errorMessage(), std::optional(QStringLiteral("登录已取消")));
    }

    void signOutNotifiesBeforeTheSessionIsCleared()
    {
        ControllerFixture fixture;
        await(fixture.controller.login());
        std::optional<LocalUser> userWhenNotified;
        // Connected after the sign-in, so only the sign-out is observed. A later signal would
        // overwrite the value, so the last one must still see the user.
        connect(&fixture.controller, &AuthController::changed, this,
                [&] { userWhenNotified = fixture.session.currentUser(); });
        await(fixture.controller.logout());
        QCOMPARE(fixture.controller.status(), AuthStatus::unauthenticated);
        QCOMPARE(userWhenNotified, std::optional(cachedUser));
        QVERIFY(!fixture.session.currentUser());
    }

    void aKeychainFailureDuringSignOutLeavesTheState()
    {
        ControllerFixture fixture;
        await(fixture.controller.login());
        // The stored token cannot be deleted, so the sign-out fails as a whole: the caller gets
        // the exception, and status and user stay as they were.
        fixture.keychain.failEvery(QStringLiteral("delete"));
        QVERIFY_THROWS_EXCEPTION(ChannelError, await(fixture.controller.logout()));
        QCOMPARE(fixture.controller.status(), AuthStatus::authenticated);
        QVERIFY(fixture.session.currentUser());
    }
};

CORVADI_TEST(AuthControllerTest)
#include "auth_controller_test.moc"
