/*
 * Loads the login page into a real window over a real sign-in controller and checks what a user
 * can see and press while signed out, running, cancelled, waiting for the start-up restore or
 * built without endpoints. A test builds a PageFixture, checks that the QML loaded, then finds
 * items by name and reads their properties. Presses travel from the page through its controller to
 * the fake browser, whose list of openings shows how many sign-ins really began. State that may
 * settle only after the event loop has run is polled with the QTRY macros; the plain checks after
 * them rely on that wait.
 */
#include "app.h"
#include "auth_fixture.h"
#include "core/theme/active_theme.h"
#include "core/theme/theme_controller.h"
#include "features/auth/presentation/login_page_controller.h"
#include "features/auth/provider/auth_controller.h"
#include "features/auth/provider/user_session.h"
#include "memory_user_repository.h"
#include "support/coroutine_runner.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QTest>

namespace {

// Whether the start-up restore has run when the page is made: the router makes it before.
enum class StartUp { restored, beforeRestore };

// The login page in a window, over a real controller whose sign-in goes to the fake cloud and
// whose browser never comes back, so a test can hold it in its running state.
struct PageFixture {
    explicit PageFixture(std::optional<AppEndpoints> endpoints = std::nullopt, ThemeMode theme = ThemeMode::light,
                         StartUp startUp = StartUp::restored)
        : auth(endpoints)
    {
        // Set before any sign-in can start. A browser that came back would end the sign-in by
        // itself, and there would be no running state left to look at or cancel.
        auth.browser.follows = false;
        if (startUp == StartUp::restored) {
            // Nothing is stored, so the page offers the sign-in.
            await(controller.restore());
        }
        // Made after the optional restore, so with beforeRestore the page meets a controller that
        // has not restored yet and has to show itself as busy.
        page = std::make_unique<LoginPageController>(controller, auth.endpoints.isConfigured());
        // Has to come before the load: pageController is a required property, and QML does not
        // create the window without it. The engine gets a plain pointer, and the fixture stays the
        // owner.
        harness.engine().setInitialProperties({{"pageController", QVariant::fromValue(page.get())}});
        loaded = harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                required property LoginPageController pageController
                width: 800; height: 600
                color: Theme.colors.background
                LoginPage { anchors.fill: parent; controller: pageController }
            })");
        // A failed load is only recorded here, so a test checks `loaded` before it looks for
        // items. The theme is set after the load because it is reached through the services of
        // this engine.
        if (loaded) {
            auto& services = AppBootstrap::of(&harness.engine()).services();
            await(services.get<ThemeController>().setMode(theme));
        }
    }

    template <typename T = QQuickItem>
    T* find(const char* name) const { return harness.find<T>(QString::fromLatin1(name)); }
    // False both for a hidden item and for a name that is not found, so a negated check also
    // passes when the item was never created.
    bool visible(const char* name) const { return find(name) && find(name)->isVisible(); }
    // The name must exist, since the result of the lookup is used without a null check. The item
    // may be hidden.
    QString text(const char* name) const { return find<QObject>(name)->property("text").toString(); }

    // The order matters: members are built from top to bottom and destroyed in reverse. The
    // session needs the users, and the controller needs the repository and the session. The
    // harness comes after the page, so the engine and its bindings are gone before the object they
    // point to.
    AuthFixture auth;
    MemoryUserRepository users;
    UserSession session{users};
    AuthController controller{*auth.repository, session};
    std::unique_ptr<LoginPageController> page;
    QmlHarness harness;
    bool loaded = false;
};

} // namespace

class LoginPageTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheSignInInBothThemes_data()
    {
        QTest::addColumn<ThemeMode>("mode");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << ThemeMode::light << false;
        QTest::newRow("dark") << ThemeMode::dark << true;
    }

    void showsTheSignInInBothThemes()
    {
        QFETCH(ThemeMode, mode);
        QFETCH(bool, dark);
        PageFixture fixture(std::nullopt, mode);
        QVERIFY(fixture.loaded);
        QVERIFY(fixture.harness.show());
        const AppColorTokens& tokens = dark ? AppColorTokens::dark() : AppColorTokens::light();
        // Waits until the chosen colours are active; the colour comparisons below read once and
        // would otherwise race with the theme change.
        QTRY_COMPARE(AppBootstrap::of(&fixture.harness.engine()).activeTheme().colors(), tokens);

        QVERIFY(fixture.visible("loginLogo"));
        QCOMPARE(fixture.find("loginLogo")->width(), 72.0);
        QTRY_COMPARE(fixture.find("loginLogo")->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(fixture.text("loginHeadline"), QStringLiteral("Corvadi"));
        QCOMPARE(fixture.find("loginHeadline")->property("color").value<QColor>(), tokens.textPrimary);
        QCOMPARE(fixture.text("loginSubtitle"), QStringLiteral("使用Corvadi账号继续"));
        QVERIFY(fixture.visible("loginButton"));
        QVERIFY(fixture.find("loginButton")->isEnabled());
        QCOMPARE(fixture.text("loginButtonLabel"), QStringLiteral("登录"));
        QVERIFY(!fixture.visible("loginError"));
        QVERIFY(!fixture.visible("loginNotConfigured"));
        QVERIFY(!fixture.visible("loginCancelButton"));
        QVERIFY(fixture.find("loginPage")->width() > 0);
        QVERIFY_NO_QML_WARNINGS(fixture.harness);
    }

    void signingInShowsTheRunningStateUntilCancelled()
    {
        PageFixture fixture;
        QVERIFY(fixture.loaded);
        QVERIFY(fixture.harness.show());
        click(fixture.find("loginButton"));
        // The opened browser shows that the sign-in has reached the point where it waits for an
        // answer, so the running state can be checked below without polling.
        QTRY_COMPARE(fixture.auth.browser.opened.size(), 1);

        QVERIFY(!fixture.find("loginButton")->isEnabled());
        QVERIFY(fixture.visible("loginButtonProgress"));
        QVERIFY(!fixture.visible("loginButtonLabel"));
        QCOMPARE(fixture.find("loginButtonProgress")->width(), 18.0);
        QVERIFY(fixture.visible("loginCancelButton"));
        // A second press while it runs starts nothing.
        click(fixture.find("loginButton"));

        click(fixture.find("loginCancelButton"));
        QTRY_VERIFY(fixture.find("loginButton")->isEnabled());
        QVERIFY(!fixture.visible("loginCancelButton"));
        // Cancelling ends in the same error line as a failure, with its own text, and the button
        // can be pressed again.
        QVERIFY(fixture.visible("loginError"));
        QCOMPARE(fixture.text("loginError"), QStringLiteral("登录已取消"));
        QCOMPARE(fixture.find("loginError")->property("color").value<QColor>(), AppColorTokens::light().error);
        // Still the one opening of the first press: 1 and not 2 shows that the press made during
        // the run was ignored. Counting at the end also catches an opening that came late.
        QCOMPARE(fixture.auth.browser.opened.size(), 1);
        QVERIFY_NO_QML_WARNINGS(fixture.harness);
    }

    void theSignInWaitsForTheStartUpRestore()
    {
        PageFixture fixture(std::nullopt, ThemeMode::light, StartUp::beforeRestore);
        QVERIFY(fixture.loaded);
        QVERIFY(fixture.harness.show());
        QVERIFY(fixture.page->isBusy());
        QVERIFY(!fixture.find("loginButton")->isEnabled());
        QVERIFY(fixture.visible("loginCancelButton"));
        // Called directly because the disabled button would not pass a click on. The empty list of
        // openings at the end shows that this early call was dropped and not kept until the
        // restore was over.
        fixture.page->login();

        await(fixture.controller.restore());
        QVERIFY(!fixture.page->isBusy());
        QTRY_VERIFY(fixture.find("loginButton")->isEnabled());
        QVERIFY(!fixture.visible("loginCancelButton"));
        QVERIFY(fixture.auth.browser.opened.isEmpty());
        QVERIFY_NO_QML_WARNINGS(fixture.harness);
    }

    void anUnconfiguredBuildExplainsWhyThereIsNoButton()
    {
        // An optional that holds endpoints resolved from nothing, which differs from nullopt,
        // where the fixture falls back to its usual configured ones.
        PageFixture fixture(AppEndpoints::resolve({}));
        QVERIFY(fixture.loaded);
        QVERIFY(fixture.harness.show());
        QVERIFY(!fixture.visible("loginButton"));
        QVERIFY(fixture.visible("loginNotConfigured"));
        QCOMPARE(fixture.text("loginNotConfigured"), QStringLiteral("当前构建没有配置认证服务"));
        QCOMPARE(fixture.find("loginNotConfigured")->property("color").value<QColor>(), AppColorTokens::light().error);
        QVERIFY_NO_QML_WARNINGS(fixture.harness);
    }

    // Qt Quick text detects markup by itself unless told otherwise, so a message containing tags
    // would be rendered as rich text. The format can be read from hidden items too, so the window
    // is never shown.
    void errorTextIsShownAsPlainText()
    {
        PageFixture fixture;
        QVERIFY(fixture.loaded);
        for (const char* name : {"loginHeadline", "loginSubtitle", "loginError", "loginNotConfigured", "loginButtonLabel"}) {
            QCOMPARE(fixture.find<QObject>(name)->property("textFormat").toInt(), int(Qt::PlainText));
        }
    }
};

CORVADI_TEST(LoginPageTest)
#include "login_page_test.moc"
