#include "core/platform/channel_errors.h"
#include "core/platform/method_channel.h"
#include "host/panel_geometry_store.h"
#include "host/teleprompter_panel_controller.h"
#include "main.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

namespace {

const QString channelName = TeleprompterPanelController::channelName;

// Keeps the last written map and counts the writes. Tests also set or clear the saved value
// directly, which does not count as a write.
class MemoryGeometryStore final : public PanelGeometryStore {
public:
    QVariant read() const override { return saved; }
    void write(const QVariantMap& geometry) override
    {
        saved = geometry;
        ++writes;
    }

    QVariant saved;
    int writes = 0;
};

// One log line per call, such as "state alwaysOnTop=true,clickThrough=false,isOpen=false". A
// QVariantMap iterates in key order, so the text does not depend on how the host filled it. The
// script is left out to keep lines short. Types are lost: 40.0 prints as 40, and the boolean true
// looks like the string.
QString describe(const MethodCall& call)
{
    QStringList parts;
    for (auto it = call.arguments.cbegin(); it != call.arguments.cend(); ++it) {
        if (it.key() != QLatin1String("scriptSnapshot")) {
            parts << it.key() + u'=' + it.value().toString();
        }
    }
    return call.method + (parts.isEmpty() ? QString() : u' ' + parts.join(u','));
}

// A complete set of arguments for "open", which is also what getSession is expected to give back.
QVariantMap session(const QString& title, const QString& script = QStringLiteral("第一句。\n第二句。"))
{
    return {{QStringLiteral("contentId"), QStringLiteral("c1")},
            {QStringLiteral("contentTitle"), title},
            {QStringLiteral("scriptSnapshot"), script},
            {QStringLiteral("fontSize"), 40.0}};
}

// The main engine's side as a messenger of its own, and panels whose engines run a stand-in of
// the panel application: it logs what the host sends it into the same log as the main side, so a
// test sees the order of everything the host sent and when each reply came back.
struct Fixture {
    // Messenger, store and screens are declared before the controller and so outlive it. The
    // handlers capture this, so a fixture has to stay where it was built.
    ChannelMessenger mainMessenger;
    MemoryGeometryStore geometry;
    QStringList log;
    int engines = 0;
    // A QPointer turns null when its engine is destroyed, which is how the tests see that a
    // panel's engine has really ended.
    QList<QPointer<QQmlApplicationEngine>> startedEngines;
    // The panel's end of the channel, replaced whenever an engine starts, so callFromPanel speaks
    // for the newest one. Empty until the first start.
    std::optional<MethodChannel> panelApp;
    // Set before the first open to have an engine that starts but never shows a window.
    bool panelWithoutWindow = false;
    ScreenLayout screens{QRectF(0, 0, 1440, 875), {QRectF(0, 0, 1440, 875)}};
    // Null until start(), so that a test can first fill in what the controller reads when it is
    // built.
    std::unique_ptr<TeleprompterPanelController> controller;
    MethodChannel main{channelName, mainMessenger};

    Fixture() { main.setMethodCallHandler(logger(QStringLiteral("main"))); }

    ChannelMessenger::Handler logger(const QString& side)
    {
        // There is no co_await inside, and QCoro starts tasks eagerly, so the line is logged and
        // the task is finished before the handler returns. The log therefore has the order of
        // sending, and the reference to the call is not used later.
        return [this, side](const MethodCall& call) -> QCoro::Task<QVariant> {
            log << side + u':' + describe(call);
            co_return QVariant();
        };
    }

    void start()
    {
        // The first callback plays the panel application for each new engine, the second gives the
        // screens as they are when asked.
        controller = std::make_unique<TeleprompterPanelController>(
            mainMessenger, geometry,
            [this](QQmlApplicationEngine& engine) {
                ++engines;
                startedEngines << &engine;
                panelApp.emplace(channelName, ChannelMessenger::of(engine));
                // Set before the window is loaded, so that messages sent as soon as the panel
                // exists are logged too.
                panelApp->setMethodCallHandler(logger(QStringLiteral("panel")));
                if (!panelWithoutWindow) {
                    // At 200 by 200 the window is smaller than any frame the tests expect, so a
                    // matching size has to come from the controller.
                    engine.loadData("import QtQuick\nWindow { width: 200; height: 200 }");
                }
            },
            [this] { return screens; });
    }

    // The call from the main engine; its reply is logged when it arrives.
    QVariant call(const QString& method, const QVariantMap& arguments = {})
    {
        // A failed call throws here and leaves no reply line, which is why refused calls can be
        // checked against an empty log.
        const QVariant reply = await(main.invokeMethod(method, arguments));
        log << QStringLiteral("reply:") + method;
        return reply;
    }

    QVariant callFromPanel(const QString& method, const QVariantMap& arguments = {})
    {
        // Not logged, unlike call(). An engine must have been started before, as panelApp is empty
        // until then.
        return await(panelApp->invokeMethod(method, arguments));
    }

    // Joins code and message into one string, so one comparison covers both; a call that succeeds
    // gives a text that matches no error.
    QString errorOf(const QString& method, const QVariantMap& arguments)
    {
        try {
            call(method, arguments);
        } catch (const ChannelError& error) {
            return error.code() + u'|' + error.message();
        }
        return QStringLiteral("<no error>");
    }

    // Null while there is no panel. The controller must exist, so start() comes first.
    QQuickWindow* window() const { return controller->panel() ? controller->panel()->window() : nullptr; }
};

} // namespace

class TeleprompterPanelControllerTest : public QObject {
    Q_OBJECT

private slots:
    // Everything the host sends because of a call goes out before that call's reply.
    void openingSendsTheSessionThenClickThroughThenTheStateBeforeTheReply()
    {
        Fixture fixture;
        fixture.start();
        QVERIFY(fixture.call(QStringLiteral("open"), session(QStringLiteral("  第一期  "))).isNull());
        // The panel gets the title with its spaces, as the session is passed on untouched; only
        // the window title is trimmed.
        QCOMPARE(fixture.log, (QStringList{"panel:session contentId=c1,contentTitle=  第一期  ,fontSize=40",
                                           "panel:clickThrough enabled=false",
                                           "main:state alwaysOnTop=true,clickThrough=false,isOpen=true",
                                           "reply:open"}));
        QVERIFY(fixture.controller->isOpen());
        QCOMPARE(fixture.window()->title(), QStringLiteral("第一期"));
        QVERIFY(fixture.window()->isVisible());
        const Qt::WindowFlags flags = fixture.window()->flags();
        QVERIFY(flags.testFlag(Qt::Tool));
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!flags.testFlag(Qt::WindowTransparentForInput));
        // With nothing saved the frame is the default for this screen: x is 1440 - 32 - 460 = 948.
        QCOMPARE(QRectF(fixture.window()->geometry()), QRectF(948, 48, 460, 680));
        QCOMPARE(fixture.window()->minimumSize(), QSize(360, 420));
    }

    void aScriptWithoutTextIsRefusedAndNothingHappens_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("spaces and line breaks") << session(QStringLiteral("T"), QStringLiteral("  \n\t "));
        QTest::newRow("no script") << QVariantMap{{QStringLiteral("contentTitle"), QStringLiteral("T")}};
        // 12 could be turned into text, but a script has to be a string to count.
        QTest::newRow("script not a string") << QVariantMap{{QStringLiteral("scriptSnapshot"), 12}};
    }

    void aScriptWithoutTextIsRefusedAndNothingHappens()
    {
        QFETCH(QVariantMap, arguments);
        Fixture fixture;
        fixture.start();
        QCOMPARE(fixture.errorOf(QStringLiteral("open"), arguments),
                 QStringLiteral("script_empty|当前内容还没有口播稿。"));
        // The script is checked before anything is started: no engine, no message to either side
        // and, below, no session left behind.
        QCOMPARE(fixture.engines, 0);
        QVERIFY(fixture.log.isEmpty());
        // Calls the controller directly, as there is no panel engine to send the request from.
        QVERIFY(await(fixture.controller->handleChildCall({QStringLiteral("getSession"), {}})).isNull());
    }

    void aPanelThatDoesNotStartIsUnavailableButKeepsTheSession()
    {
        Fixture fixture;
        fixture.panelWithoutWindow = true;
        fixture.start();
        QCOMPARE(fixture.errorOf(QStringLiteral("open"), session(QStringLiteral("T"))),
                 QStringLiteral("teleprompter_window_unavailable|无法打开悬浮提词器。"));
        QVERIFY(!fixture.controller->isOpen());
        QVERIFY(fixture.log.isEmpty());
        // The engine may go later than the error reply, once the event loop runs, so the test
        // waits for the QPointer to clear.
        QTRY_VERIFY(fixture.startedEngines.constFirst().isNull());
        // Unlike a refused script, a failed start comes after the session was taken over, so it is
        // still there to be fetched.
        QCOMPARE(await(fixture.controller->handleChildCall({QStringLiteral("getSession"), {}})),
                 QVariant(session(QStringLiteral("T"))));
    }

    void theTitleIsTheTrimmedContentTitleOrTheDefault_data()
    {
        QTest::addColumn<QVariant>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QVariant() << "提词器";
        QTest::newRow("blank") << QVariant(QStringLiteral(" \n ")) << "提词器";
        // The number 3 is not shown as "3": what is not a string counts as missing.
        QTest::newRow("not a string") << QVariant(3) << "提词器";
        QTest::newRow("padded") << QVariant(QStringLiteral("  口播  ")) << "口播";
    }

    void theTitleIsTheTrimmedContentTitleOrTheDefault()
    {
        QFETCH(QVariant, title);
        QFETCH(QString, expected);
        Fixture fixture;
        fixture.start();
        // Starts from a valid session and swaps only the title, so the script check cannot be what
        // decides the result.
        QVariantMap arguments = session(QString());
        arguments.remove(QStringLiteral("contentTitle"));
        if (title.isValid()) {
            arguments.insert(QStringLiteral("contentTitle"), title);
        }
        fixture.call(QStringLiteral("open"), arguments);
        QCOMPARE(fixture.window()->title(), expected);
    }

    // A second open keeps the engine and pushes the new session; a close ends the engine, and the
    // next open starts a new one whose application fetches the newest session.
    void everyShowAfterACloseStartsANewEngine()
    {
        Fixture fixture;
        fixture.start();
        QVERIFY(await(fixture.controller->handleChildCall({QStringLiteral("getSession"), {}})).isNull());
        fixture.call(QStringLiteral("open"), session(QStringLiteral("一")));
        fixture.call(QStringLiteral("open"), session(QStringLiteral("二")));
        // The running panel is reused: its title and session change, but no second engine is
        // started.
        QCOMPARE(fixture.engines, 1);
        QCOMPARE(fixture.window()->title(), QStringLiteral("二"));
        QCOMPARE(fixture.callFromPanel(QStringLiteral("getSession")), QVariant(session(QStringLiteral("二"))));

        fixture.log.clear();
        // The panel asks for its own end and still gets the reply, so its engine has to live past
        // this call. The controller forgets the panel at once, while the engine's destruction is
        // waited for below.
        QVERIFY(fixture.callFromPanel(QStringLiteral("close")).isNull());
        // No reply line follows, as callFromPanel does not log, and nothing more is sent to the
        // closing panel.
        QCOMPARE(fixture.log, (QStringList{"main:state alwaysOnTop=true,clickThrough=false,isOpen=false"}));
        QVERIFY(!fixture.controller->isOpen());
        QVERIFY(!fixture.controller->panel());
        QTRY_VERIFY(fixture.startedEngines.constFirst().isNull());
        // Closing what is closed publishes nothing.
        fixture.log.clear();
        fixture.call(QStringLiteral("close"));
        QCOMPARE(fixture.log, (QStringList{"reply:close"}));

        fixture.call(QStringLiteral("open"), session(QStringLiteral("三")));
        // The old panel cannot come back: a count of 2 and the third session show that the new
        // engine started from current data.
        QCOMPARE(fixture.engines, 2);
        QCOMPARE(fixture.callFromPanel(QStringLiteral("getSession")), QVariant(session(QStringLiteral("三"))));
    }

    // Only the boolean true switches click-through on; the panel then ignores the mouse.
    void clickThroughFollowsOnlyTheBooleanTrue_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QVariantMap{{"enabled", true}} << true;
        QTest::newRow("the string true") << QVariantMap{{"enabled", "true"}} << false;
        QTest::newRow("one") << QVariantMap{{"enabled", 1}} << false;
        QTest::newRow("missing") << QVariantMap{} << false;
    }

    void clickThroughFollowsOnlyTheBooleanTrue()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(bool, expected);
        Fixture fixture;
        fixture.start();
        fixture.call(QStringLiteral("open"), session(QStringLiteral("T")));
        // Switched on first, so the rows expecting false prove that click-through is switched off,
        // not merely left off.
        fixture.call(QStringLiteral("setClickThrough"), {{"enabled", true}});
        fixture.log.clear();
        fixture.call(QStringLiteral("setClickThrough"), arguments);
        const QString enabled = expected ? QStringLiteral("true") : QStringLiteral("false");
        // The panel hears of it first, then the main side, then the caller. In the "true" row
        // nothing changes, yet both messages still go out.
        QCOMPARE(fixture.log, (QStringList{"panel:clickThrough enabled=" + enabled,
                                           "main:state alwaysOnTop=true,clickThrough=" + enabled + ",isOpen=true",
                                           "reply:setClickThrough"}));
        QCOMPARE(fixture.window()->flags().testFlag(Qt::WindowTransparentForInput), expected);
        // With the panel open the flag is saved at once, without waiting for a move or a close.
        QCOMPARE(fixture.geometry.saved.toMap().value(QStringLiteral("clickThrough")), QVariant(expected));
    }

    // Saved with the panel's frame, restored at the next start: the first show ignores the mouse,
    // and the main engine can switch that off.
    void clickThroughOfTheLastRunIsRestoredAtTheFirstShow()
    {
        Fixture fixture;
        // Has to come before start(): the controller takes click-through from the store when it is
        // built, as the check ahead of the first open shows.
        fixture.geometry.saved = panel_geometry::toSaved({100, 120, 500, 600}, true);
        fixture.start();
        QVERIFY(fixture.controller->clickThrough());
        fixture.call(QStringLiteral("open"), session(QStringLiteral("T")));
        QVERIFY(fixture.window()->flags().testFlag(Qt::WindowTransparentForInput));
        // This frame is above the minimum size and lies inside the 1440 by 875 screen, so it is
        // used without any correction.
        QCOMPARE(QRectF(fixture.window()->geometry()), QRectF(100, 120, 500, 600));
        // The panel application is told as well, as the window flag alone would leave it showing
        // the wrong state.
        QVERIFY(fixture.log.contains("panel:clickThrough enabled=true"));

        fixture.call(QStringLiteral("setClickThrough"), {{"enabled", false}});
        QVERIFY(!fixture.window()->flags().testFlag(Qt::WindowTransparentForInput));
    }

    // While closed, click-through changes in memory and is published, but nothing is saved.
    void clickThroughWhileClosedIsKeptForTheNextShow()
    {
        Fixture fixture;
        fixture.start();
        fixture.call(QStringLiteral("setClickThrough"), {{"enabled", true}});
        // There is no panel line, since no panel exists to be told, and isOpen stays false: the
        // switch does not open one.
        QCOMPARE(fixture.log, (QStringList{"main:state alwaysOnTop=true,clickThrough=true,isOpen=false",
                                           "reply:setClickThrough"}));
        // Saving goes with a panel's frame, and without a panel there is none to save.
        QCOMPARE(fixture.geometry.writes, 0);
        fixture.call(QStringLiteral("open"), session(QStringLiteral("T")));
        QVERIFY(fixture.window()->flags().testFlag(Qt::WindowTransparentForInput));
    }

    // Moving the panel rewrites the whole map; closing saves the last frame, which the next show
    // starts from.
    void theFrameIsSavedOnMovesAndCloseAndRestoredAtTheNextShow()
    {
        Fixture fixture;
        fixture.start();
        fixture.call(QStringLiteral("open"), session(QStringLiteral("T")));
        fixture.window()->setGeometry(300, 200, 480, 640);
        // The window system reports the new geometry through the event loop, so the save is waited
        // for. The comparison covers the whole map, flags included.
        QTRY_COMPARE(fixture.geometry.saved,
                 QVariant(QVariantMap{{"x", 300.0}, {"y", 200.0}, {"width", 480.0}, {"height", 640.0},
                                      {"alwaysOnTop", true}, {"clickThrough", false}}));
        // Wiped so that what is found after the close can only have been written by the close
        // itself.
        fixture.geometry.saved.clear();
        fixture.call(QStringLiteral("close"));
        QCOMPARE(panel_geometry::savedFrame(fixture.geometry.saved), std::optional(QRectF(300, 200, 480, 640)));

        fixture.call(QStringLiteral("open"), session(QStringLiteral("T")));
        // From 300 to 780 across and 200 to 840 down, the frame fits the screen and returns
        // unchanged.
        QCOMPARE(QRectF(fixture.window()->geometry()), QRectF(300, 200, 480, 640));
    }

    // The window manager's close runs the same clean-up as a requested one.
    void aPanelClosedByThePlatformIsCleanedUp()
    {
        Fixture fixture;
        fixture.start();
        fixture.call(QStringLiteral("open"), session(QStringLiteral("T")));
        fixture.log.clear();
        // Closes the window itself, past the controller's own close call. The controller has to
        // notice this, publish the closed state once and let the engine go.
        fixture.window()->close();
        QTRY_COMPARE(fixture.log, (QStringList{"main:state alwaysOnTop=true,clickThrough=false,isOpen=false"}));
        QVERIFY(!fixture.controller->isOpen());
        QTRY_VERIFY(fixture.startedEngines.constFirst().isNull());
    }

    void unknownMethodsAreNotImplementedOnBothEngines()
    {
        Fixture fixture;
        fixture.start();
        // Each side has its own set of methods: getSession belongs to the panel and open to the
        // main engine, and neither works from the other side.
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, fixture.call(QStringLiteral("getSession")));
        // Needed for the next check, as only a started engine gives callFromPanel a channel.
        fixture.call(QStringLiteral("open"), session(QStringLiteral("T")));
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, fixture.callFromPanel(QStringLiteral("open")));
    }

    // The real panel application: it fetches the session over its own channel and shows the page.
    void thePanelApplicationShowsTheSession()
    {
        ChannelMessenger mainMessenger;
        MemoryGeometryStore geometry;
        TeleprompterPanelController controller(mainMessenger, geometry, &corvadi::teleprompterWindowMain);
        MethodChannel main(channelName, mainMessenger);
        // Answers the state messages the host sends to the main side; here they are not logged.
        main.setMethodCallHandler([](const MethodCall&) -> QCoro::Task<QVariant> { co_return QVariant(); });
        await(main.invokeMethod(QStringLiteral("open"), session(QStringLiteral("第一期"))));
        // The open has been answered without an error, so a panel and its window exist by now.
        QQuickWindow* window = controller.panel()->window();
        // The page appears only after the application has fetched its session, which takes turns
        // of the event loop. If it never comes, the test ends here, before the title inside it is
        // looked up and used.
        QTRY_VERIFY(window->findChild<QQuickItem*>(QStringLiteral("teleprompterWindowPage")));
        auto* title = window->findChild<QQuickItem*>(QStringLiteral("teleprompter-window-title"));
        QCOMPARE(title->property("text").toString(), QStringLiteral("第一期"));
    }
};

CORVADI_TEST(TeleprompterPanelControllerTest)
#include "teleprompter_panel_controller_test.moc"
