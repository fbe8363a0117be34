/*
 * Runs sign-ins, restores and sign-outs through createSignInObjects, so the wiring itself is under
 * test along with the controller. The fake cloud answers the requests, the fake browser stands in
 * for the system one, and the secret store is reached over its channel but kept in memory. Tests
 * drive the controller and then look at the other ends: the session, the stored items, the
 * requests the cloud counted and the captured log.
 */
#include "core/platform/channel_messenger.h"
#include "core/platform/plugin_registry.h"
#include "features/auth/provider/auth_controller.h"
#include "features/auth/provider/user_session.h"
#include "features/auth/sign_in_objects.h"
#include "memory_user_repository.h"
#include "support/coroutine_runner.h"
#include "support/fake_browser.h"
#include "support/fake_cloud.h"
#include "support/log_capture.h"
#include "support/memory_secret_store.h"
#include "support/test_environment.h"
#include "support/test_runner.h"

#include <QQmlEngine>
#include <QTest>
#include <QUrlQuery>

namespace {

// The sign-in objects as the main window's wiring builds them, on an engine whose plug-ins are
// the fake browser and whose secret-store channel is answered in memory.
struct WiredFixture {
    explicit WiredFixture(std::optional<AppEndpoints> endpoints = std::nullopt)
    {
        auto browserPlugin = std::make_unique<FakeBrowser>(plugins.deepLinks());
        // Taken before the move below, which leaves browserPlugin empty. The registry owns the
        // browser from then on, and this pointer only looks at it.
        browser = browserPlugin.get();
        plugins.registerUrlOpener(std::move(browserPlugin));
        controller = createSignInObjects(endpoints.value_or(cloud.endpoints()), session, messenger, plugins,
                                         profile.clock());
    }

    // Declaration order is construction order: the cloud needs the clock of the profile, the
    // registry and the messenger are looked up on the engine, and the keychain answers on that
    // messenger. The controller comes last and so is destroyed first, while the objects it was
    // given still exist.
    TestProfile profile;
    FakeCloud cloud{profile.clock()};
    QQmlEngine engine;
    PluginRegistry& plugins = PluginRegistry::of(engine);
    ChannelMessenger& messenger = ChannelMessenger::of(engine);
    MemorySecretStore keychain{messenger};
    MemoryUserRepository users;
    UserSession session{users};
    FakeBrowser* browser = nullptr;
    std::unique_ptr<AuthController> controller;
};

} // namespace

class SignInTest : public QObject {
    Q_OBJECT

private slots:
    void aWholeSignInAndSignOutThroughTheWiring()
    {
        WiredFixture fixture;
        await(fixture.controller->login());
        QCOMPARE(fixture.controller->status(), AuthStatus::authenticated);
        QCOMPARE(fixture.session.currentUser()->id, QStringLiteral("user-1"));
        // Exactly one item: the refresh token is the only thing a sign-in leaves in the secret
        // store.
        QCOMPARE(fixture.keychain.itemCount(), 1);
        QVERIFY(fixture.keychain.value("com.quenlor.corvadi.auth", "oauth.refresh_token"));

        await(fixture.controller->logout());
        QCOMPARE(fixture.controller->status(), AuthStatus::unauthenticated);
        QCOMPARE(fixture.keychain.itemCount(), 0);
        // Signing out is not just local: besides removing the stored item it revokes at the
        // server, once.
        QCOMPARE(fixture.cloud.server().count("POST", "/api/auth/oauth2/revoke"), 1);
    }

    void theKeychainServiceFollowsTheEnvironment()
    {
        // The temporary cloud only supplies the preview endpoints and lasts no longer than this
        // statement.
        WiredFixture preview(FakeCloud(TestProfile().clock()).endpoints(AppEnv::preview));
        // The fixture's own cloud is not the one these endpoints name; only the service matters.
        await(preview.controller->restore());
        // The first call to the secret store during the restore already carries the service name.
        // The suffix keeps a preview build away from the token stored under the plain name.
        QCOMPARE(preview.keychain.calls.constFirst().arguments.value("service").toString(),
                 QStringLiteral("com.quenlor.corvadi.auth.preview"));
    }

    void withoutAUrlOpenerTheBrowserCannotOpen()
    {
        // Built by hand because WiredFixture registers a browser, and this case needs a registry
        // without one. The login still completes normally and reports the problem through
        // errorMessage.
        TestProfile profile;
        FakeCloud cloud(profile.clock());
        QQmlEngine engine;
        ChannelMessenger& messenger = ChannelMessenger::of(engine);
        MemorySecretStore keychain(messenger);
        MemoryUserRepository users;
        UserSession session(users);
        auto controller = createSignInObjects(cloud.endpoints(), session, messenger, PluginRegistry::of(engine),
                                              profile.clock());
        await(controller->login());
        QCOMPARE(controller->errorMessage(), std::optional(QStringLiteral("无法打开系统浏览器")));
    }

    void noCodeVerifierOrTokenIsEverLogged()
    {
        // Created before the fixture so that messages logged during the wiring are captured too.
        LogCapture logs;
        WiredFixture fixture;
        // A sign-in that fails after the exchange, one that succeeds, a renewal at restore, a
        // refused renewal, another sign-in and a sign-out.
        fixture.cloud.setCurrentUserOverride(QStringLiteral("someone-else"));
        await(fixture.controller->login());
        // The cloud reports a different user than the one who signed in. That is noticed only
        // after the exchange, so tokens have already been issued and could have been logged.
        QCOMPARE(fixture.controller->status(), AuthStatus::error);
        fixture.cloud.setCurrentUserOverride(std::nullopt);
        await(fixture.controller->login());
        await(fixture.controller->restore());
        QCOMPARE(fixture.controller->status(), AuthStatus::authenticated);
        fixture.cloud.revokeAllRefreshTokens();
        // The stored token is still there but the cloud now refuses it, so the restore ends signed
        // out and not in an error.
        await(fixture.controller->restore());
        QCOMPARE(fixture.controller->status(), AuthStatus::unauthenticated);
        await(fixture.controller->login());
        await(fixture.controller->logout());
        // The sign-out accounts for one revocation, so the other came from an earlier step.
        // Polling lets requests still under way finish before the log is read.
        QTRY_COMPARE(fixture.cloud.server().count("POST", "/api/auth/oauth2/revoke"), 2);

        const QStringList secrets = fixture.cloud.secretsSeen();
        // Together with the next check this keeps the last one meaningful: with no secrets or no
        // messages, a search for secrets in the log would find nothing and pass.
        QVERIFY(secrets.size() >= 12);
        QVERIFY2(logs.messages().size() >= 5, "the sign-in logged nothing: is the capture working?");
        QVERIFY2(logs.containing(secrets).isEmpty(), qPrintable(logs.containing(secrets).join(u'\n')));
    }
};

CORVADI_TEST(SignInTest)
#include "sign_in_test.moc"
