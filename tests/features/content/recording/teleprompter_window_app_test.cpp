/*
 * Tests the teleprompter panel's side of a method channel by playing the host at the other end of
 * the same messenger. A new controller asks the host for its session and shows a waiting text
 * until a usable one arrives; after that, sessions and click-through values pushed by the host
 * change it, while its own switch and close requests travel the other way. Replies arrive later,
 * so tests settle the channel before they look at the outcome. The keyboard tests leave the
 * channel out and drive the page controller directly.
 */
#include "core/platform/channel_errors.h"
#include "features/content/recording/presentation/teleprompter_window_app_controller.h"
#include "support/coroutine_runner.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

const QString channelName = TeleprompterWindowAppController::channelName;

// The title and the speed of 36 are fixed; the font size can vary, so a test can tell whether a
// pushed session's settings were taken or ignored.
QVariantMap sessionMap(const QString& contentId, const QString& script, double fontSize = 40)
{
    return {{"contentId", contentId}, {"contentTitle", "标题"}, {"scriptSnapshot", script},
            {"fontSize", fontSize},   {"scrollSpeed", 36.0}};
}

// The panel application against a stand-in host: it answers "getSession" with `session` (or fails
// when `failing` names the method), logs the other calls, and pushes calls of its own.
struct Fixture {
    ChannelMessenger messenger;
    FakeClock clock{TestProfile::defaultStart()};
    MethodChannel host{channelName, messenger, ChannelSide::host};
    QVariant session;
    QString failing;
    QStringList calls;
    // Declared last and therefore destroyed first, while the messenger and the clock it was given
    // still exist.
    std::unique_ptr<TeleprompterWindowAppController> app;

    Fixture()
    {
        host.setMethodCallHandler([this](const MethodCall& call) -> QCoro::Task<QVariant> {
            // Thrown before the call is logged, so a failed call does not appear in the list of
            // calls.
            if (call.method == failing) {
                throw ChannelError(QStringLiteral("failed"), QStringLiteral("no"));
            }
            // A call without "enabled" yields an empty string, which is why the expected log has
            // entries such as "getSession " with a trailing space.
            calls << call.method + u' ' + call.arguments.value(QStringLiteral("enabled")).toString();
            co_return call.method == QLatin1String("getSession") ? session : QVariant();
        });
    }

    void start()
    {
        // The controller asks for the session as soon as it is built, so the session and the
        // failing method must be set before this.
        app = std::make_unique<TeleprompterWindowAppController>(MethodChannel(channelName, messenger), clock);
        settle();
    }

    // Every call in flight answered: a call queued behind them has come back (answered or not).
    void settle()
    {
        // Only the order of the replies matters here, so a "not implemented" answer is swallowed.
        // Other errors still reach the test.
        try {
            await(host.invokeMethod(QStringLiteral("noop")));
        } catch (const ChannelNotImplemented&) {
        }
    }

    void push(const QString& method, const QVariantMap& arguments)
    {
        // The panel answers a push with null. Settling afterwards covers work that the push sets
        // off beyond its own reply.
        QVERIFY(await(host.invokeMethod(method, arguments)).isNull());
        settle();
    }

    // The page is dereferenced without a check; tests call this once a session has been shown.
    TeleprompterWindowPageController& page() { return *app->page(); }
};

} // namespace

class TeleprompterWindowAppTest : public QObject {
    Q_OBJECT

private slots:
    void waitingTexts_data()
    {
        QTest::addColumn<QVariant>("session");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no session yet") << QVariant() << "" << "没有可显示的口播稿。";
        // A script of two spaces counts as no script, so it gives the same text as a missing
        // session. A failing host gets a text of its own.
        QTest::newRow("a session without script") << QVariant(sessionMap("c1", "  ")) << "" << "没有可显示的口播稿。";
        QTest::newRow("the host fails") << QVariant() << "getSession" << "悬浮提词器暂时无法读取口播稿。";
    }

    void waitingTexts()
    {
        QFETCH(QVariant, session);
        QFETCH(QString, failing);
        QFETCH(QString, expected);
        Fixture fixture;
        fixture.session = session;
        fixture.failing = failing;
        // Built here instead of through start(), which would settle at once and skip past the
        // opening text checked next.
        fixture.app = std::make_unique<TeleprompterWindowAppController>(MethodChannel(channelName, fixture.messenger),
                                                                        fixture.clock);
        QCOMPARE(fixture.app->waitingText(), QStringLiteral("正在打开提词器…"));
        fixture.settle();
        QVERIFY(!fixture.app->hasSession());
        QCOMPARE(fixture.app->waitingText(), expected);

        // A pushed session replaces the waiting view.
        fixture.push(QStringLiteral("session"), sessionMap("c1", "第一句。"));
        QVERIFY(fixture.app->hasSession());
        QCOMPARE(fixture.page().session().scriptSnapshot, QStringLiteral("第一句。"));
    }

    // A push for the same item and script keeps the local adjustments; another script resets them
    // and scrolls back to the top; one without a script is ignored.
    void pushedSessionsAndLocalAdjustments()
    {
        Fixture fixture;
        fixture.session = sessionMap("c1", "第一句。");
        fixture.start();
        QVERIFY(fixture.app->hasSession());
        fixture.page().changeFontSize(4);
        fixture.page().changeSpeed(-4);

        // The pushed font size of 60 differs from the local 44 (40 + 4), so keeping 44 proves that
        // the push did not overwrite it. The speed likewise stays at 36 - 4 = 32.
        fixture.push(QStringLiteral("session"), sessionMap("c1", "第一句。", 60));
        QCOMPARE(fixture.page().preferences().fontSize, 44.0);
        QCOMPARE(fixture.page().preferences().scrollSpeed, 32.0);

        // This map carries the default font size of 40, so an accepted push would show as 40
        // instead of 44.
        fixture.push(QStringLiteral("session"), sessionMap("c1", "   "));
        QCOMPARE(fixture.page().preferences().fontSize, 44.0);
        QCOMPARE(fixture.page().session().scriptSnapshot, QStringLiteral("第一句。"));

        QQuickItem view;
        TeleprompterController& teleprompter = *fixture.page().teleprompter();
        // Starting does nothing without an attached view, and the position needs a scroll range.
        // Both are set up so that the stop and the return from 200 to 0 can be seen.
        teleprompter.attachView(&view);
        teleprompter.setScrollRange(0, 500);
        teleprompter.adoptUserPosition(200);
        teleprompter.start();
        fixture.push(QStringLiteral("session"), sessionMap("c1", "改过的稿子。", 60));
        QCOMPARE(fixture.page().preferences().fontSize, 60.0);
        QCOMPARE(fixture.page().preferences().scrollSpeed, 36.0);
        QVERIFY(!teleprompter.isRunning());
        QCOMPARE(teleprompter.position(), 0.0);
    }

    // Only the boolean true switches click-through on.
    void theHostsClickThroughIsReadByType_data()
    {
        QTest::addColumn<QVariant>("enabled");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QVariant(true) << true;
        // QVariant would convert both this string and the number 1 to true, so these rows fail if
        // the value is converted instead of checked for its type.
        QTest::newRow("the string true") << QVariant(QStringLiteral("true")) << false;
        QTest::newRow("one") << QVariant(1) << false;
    }

    void theHostsClickThroughIsReadByType()
    {
        QFETCH(QVariant, enabled);
        QFETCH(bool, expected);
        Fixture fixture;
        fixture.start();
        // Switched on first, so a final false means the second value was read as off, not that the
        // push was ignored.
        fixture.push(QStringLiteral("clickThrough"), {{"enabled", true}});
        fixture.push(QStringLiteral("clickThrough"), {{"enabled", enabled}});
        QCOMPARE(fixture.app->clickThrough(), expected);
    }

    // The switch asks the host and shows the value once the host took it; failures become texts
    // that show only while there is no session.
    void switchingAndClosingGoThroughTheHost()
    {
        Fixture fixture;
        fixture.start();
        fixture.app->setClickThrough(true);
        fixture.settle();
        QVERIFY(fixture.app->clickThrough());
        fixture.app->close();
        fixture.settle();
        QCOMPARE(fixture.calls, (QStringList{"getSession ", "setClickThrough true", "close "}));

        // The host refuses this switch, so the flag stays true. No session was ever given, which
        // keeps the waiting text in view; the later failure to close then replaces the text of
        // this one.
        fixture.failing = QStringLiteral("setClickThrough");
        fixture.app->setClickThrough(false);
        fixture.settle();
        QVERIFY(fixture.app->clickThrough());
        QCOMPARE(fixture.app->waitingText(), QStringLiteral("暂时无法切换鼠标穿透。"));
        fixture.failing = QStringLiteral("close");
        fixture.app->close();
        fixture.settle();
        QCOMPARE(fixture.app->waitingText(), QStringLiteral("暂时无法关闭悬浮提词器。"));
    }

    void anAppGoneBeforeTheReplyIsLeftAlone()
    {
        Fixture fixture;
        fixture.session = sessionMap("c1", "稿");
        fixture.app = std::make_unique<TeleprompterWindowAppController>(MethodChannel(channelName, fixture.messenger),
                                                                        fixture.clock);
        fixture.app->setClickThrough(true);
        // The session request and the switch are still unanswered when the controller goes. Their
        // replies arrive while settling and must not touch it.
        fixture.app.reset();
        fixture.settle();
        // A destroyed controller no longer listens on the channel, so the host is told that nobody
        // handles the call.
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented,
                                 await(fixture.host.invokeMethod(QStringLiteral("session"), sessionMap("c2", "稿"))));
    }

    // Key repeats count like presses; Ctrl stands for Command.
    void keyboardShortcuts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("expectedFontSize");
        QTest::addColumn<double>("expectedSpeed");
        QTest::addColumn<bool>("handled");
        // Held as int because a test data value must have exactly the type of its column, and the
        // enum values do not.
        const int none = Qt::NoModifier;
        const int command = Qt::ControlModifier;
        QTest::newRow("up") << int(Qt::Key_Up) << none << 40.0 << 36.0 << 40.0 << 40.0 << true;
        // Arrow keys move the speed by 4 and stop at the limits: 118 + 4 gives 120, and 2 - 4
        // gives 0.
        QTest::newRow("up near the top") << int(Qt::Key_Up) << none << 40.0 << 118.0 << 40.0 << 120.0 << true;
        QTest::newRow("down near zero") << int(Qt::Key_Down) << none << 40.0 << 2.0 << 40.0 << 0.0 << true;
        QTest::newRow("command equals") << int(Qt::Key_Equal) << command << 40.0 << 36.0 << 42.0 << 36.0 << true;
        // With Command the font size moves by 2 within 24 to 72. At the limit nothing changes, yet
        // the key still counts as handled; 25 - 2 in the next row gives 24.
        QTest::newRow("command equals at 72") << int(Qt::Key_Equal) << command << 72.0 << 36.0 << 72.0 << 36.0 << true;
        QTest::newRow("command minus") << int(Qt::Key_Minus) << command << 25.0 << 36.0 << 24.0 << 36.0 << true;
        QTest::newRow("equals alone") << int(Qt::Key_Equal) << none << 40.0 << 36.0 << 40.0 << 36.0 << false;
        QTest::newRow("another key") << int(Qt::Key_A) << none << 40.0 << 36.0 << 40.0 << 36.0 << false;
    }

    void keyboardShortcuts()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(double, fontSize);
        QFETCH(double, speed);
        QFETCH(double, expectedFontSize);
        QFETCH(double, expectedSpeed);
        QFETCH(bool, handled);
        TeleprompterWindowPageController page;
        // Showing the session comes first because it brings its own 40 and 36; the row's starting
        // values are then set over them.
        page.show(*RecordingSessionInput::fromMap(sessionMap("c1", "稿"), TestProfile::defaultStart()));
        page.setFontSize(fontSize);
        page.setScrollSpeed(speed);
        QCOMPARE(page.handleKey(key, modifiers), handled);
        QCOMPARE(page.preferences().fontSize, expectedFontSize);
        QCOMPARE(page.preferences().scrollSpeed, expectedSpeed);
    }

    void spaceTogglesResetAndEscapeCloses()
    {
        TeleprompterWindowPageController page;
        page.show(*RecordingSessionInput::fromMap(sessionMap("c1", "稿"), TestProfile::defaultStart()));
        QQuickItem view;
        page.teleprompter()->attachView(&view);
        page.teleprompter()->setScrollRange(0, 100);
        QVERIFY(page.handleKey(Qt::Key_Space, Qt::NoModifier));
        QVERIFY(page.teleprompter()->isRunning());
        // Moves away from the top so that the reset to 0 is a visible change.
        page.teleprompter()->adoptUserPosition(50);
        QVERIFY(page.handleKey(Qt::Key_R, Qt::NoModifier));
        QVERIFY(!page.teleprompter()->isRunning());
        QCOMPARE(page.teleprompter()->position(), 0.0);
        // A spy counts only signals sent after it was made, so it has to exist before the key is
        // pressed. The page merely asks to be closed.
        QSignalSpy closing(&page, &TeleprompterWindowPageController::closeRequested);
        QVERIFY(page.handleKey(Qt::Key_Escape, Qt::NoModifier));
        QCOMPARE(closing.size(), 1);
    }
};

CORVADI_TEST(TeleprompterWindowAppTest)
#include "teleprompter_window_app_test.moc"
