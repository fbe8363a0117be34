/*
 * Tests the main application's side of the teleprompter window channel, with a host that records
 * each call and answers as the test decides. Opening, closing and switching go out to the host,
 * and the service updates its two flags from the outcome; the host can also push a "state" call
 * that sets both. The count of change signals is checked along with the flags, so needless or
 * missing notifications show up. Errors from the channel become a message for the user when
 * opening, but not when switching.
 */
#include "core/platform/channel_errors.h"
#include "features/content/recording/service/host_teleprompter_window_service.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString channelName = QStringLiteral("ostrel/teleprompter_window");

RecordingSessionInput input()
{
    return {QStringLiteral("c1"), QStringLiteral("标题"), QStringLiteral("稿"), {}};
}

// The service against a stand-in host that answers as the test says and logs what it got.
struct Fixture {
    ChannelMessenger messenger;
    MethodChannel host{channelName, messenger, ChannelSide::host};
    HostTeleprompterWindowService service{MethodChannel(channelName, messenger)};
    QSignalSpy changed{&service, &TeleprompterWindowService::changed};
    // Answers null by default, which the service takes as success. A test may replace it with a
    // function that throws, and the call then fails on the service's side.
    std::function<QVariant(const MethodCall&)> answer = [](const MethodCall&) { return QVariant(); };
    QList<MethodCall> received;

    Fixture()
    {
        host.setMethodCallHandler([this](const MethodCall& call) -> QCoro::Task<QVariant> {
            // Logged before answering, so calls that end in an error are recorded too.
            received << call;
            co_return answer(call);
        });
    }

    void state(const QVariantMap& arguments) { await(host.invokeMethod(QStringLiteral("state"), arguments)); }

    // Returns the message of a failed opening, or a marker that no message uses. Other exception
    // types escape and fail the test.
    QString openFailure()
    {
        try {
            await(service.open(input()));
        } catch (const TeleprompterWindowException& error) {
            return error.message();
        }
        return QStringLiteral("<opened>");
    }
};

} // namespace

class TeleprompterWindowServiceTest : public QObject {
    Q_OBJECT

private slots:
    // Only the boolean true counts; "alwaysOnTop" is ignored.
    void theHostsStateIsReadByType_data()
    {
        QTest::addColumn<QVariantMap>("state");
        QTest::addColumn<bool>("isOpen");
        QTest::addColumn<bool>("clickThrough");
        QTest::newRow("both true") << QVariantMap{{"isOpen", true}, {"clickThrough", true}, {"alwaysOnTop", true}}
                                   << true << true;
        QTest::newRow("open as one") << QVariantMap{{"isOpen", 1}, {"clickThrough", true}} << false << true;
        QTest::newRow("strings") << QVariantMap{{"isOpen", "true"}, {"clickThrough", "true"}} << false << false;
        QTest::newRow("empty") << QVariantMap{} << false << false;
    }

    void theHostsStateIsReadByType()
    {
        QFETCH(QVariantMap, state);
        QFETCH(bool, isOpen);
        QFETCH(bool, clickThrough);
        Fixture fixture;
        fixture.state(state);
        QCOMPARE(fixture.service.isOpen(), isOpen);
        QCOMPARE(fixture.service.clickThrough(), clickThrough);
        // One signal for each state call, even in the rows where both flags end up false.
        QCOMPARE(fixture.changed.size(), 1);
        // Other calls change nothing and are answered with null.
        QVERIFY(await(fixture.host.invokeMethod(QStringLiteral("other"), {{"isOpen", true}})).isNull());
        QCOMPARE(fixture.changed.size(), 1);
    }

    void openSendsTheSessionMap()
    {
        Fixture fixture;
        QCOMPARE(fixture.openFailure(), QStringLiteral("<opened>"));
        QCOMPARE(fixture.received.size(), 1);
        QCOMPARE(fixture.received.constFirst().method, QStringLiteral("open"));
        // The expected map is built from a second, equal input, so the whole session is compared,
        // not single keys.
        QCOMPARE(fixture.received.constFirst().arguments, input().toMap());
        // A null answer is enough to count as open; the host does not have to push its state
        // first.
        QVERIFY(fixture.service.isOpen());
        QCOMPARE(fixture.changed.size(), 1);
    }

    void openFailuresCarryAMessageForTheUser_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the host's message") << "当前内容还没有口播稿。" << "当前内容还没有口播稿。";
        // An empty message would leave the user with a blank error, so the service puts its own
        // text in its place.
        QTest::newRow("an error without a message") << "" << "悬浮提词器暂时无法打开。";
    }

    void openFailuresCarryAMessageForTheUser()
    {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        Fixture fixture;
        // The return type is spelled out because the body only throws; it would otherwise be
        // deduced as void, which does not fit the function type.
        fixture.answer = [message](const MethodCall&) -> QVariant {
            throw ChannelError(QStringLiteral("script_empty"), message);
        };
        QCOMPARE(fixture.openFailure(), expected);
        QVERIFY(!fixture.service.isOpen());
        // A failed opening changes no flag and therefore sends no signal.
        QCOMPARE(fixture.changed.size(), 0);
    }

    // Without a host: opening is unsupported, closing quietly clears both flags, switching fails.
    void withoutAHost()
    {
        Fixture fixture;
        fixture.state({{"isOpen", true}, {"clickThrough", true}});
        // An empty handler takes the host off the channel, so calls from here on come back as not
        // implemented. The state pushed before leaves both flags set, which gives closing
        // something to clear.
        fixture.host.setMethodCallHandler({});
        QCOMPARE(fixture.openFailure(), QStringLiteral("当前平台尚未支持悬浮提词器。"));
        await(fixture.service.close());
        QVERIFY(!fixture.service.isOpen());
        QVERIFY(!fixture.service.clickThrough());
        // One signal from the pushed state and one from closing. The failed opening in between
        // adds none.
        QCOMPARE(fixture.changed.size(), 2);
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, await(fixture.service.setClickThrough(false)));
    }

    void switchingStoresTheValueSent()
    {
        Fixture fixture;
        await(fixture.service.setClickThrough(true));
        QVERIFY(fixture.service.clickThrough());
        QCOMPARE(fixture.received.constFirst().arguments, (QVariantMap{{"enabled", true}}));
    }

    void afterDisposeTheHostsStateIsNoLongerHeard()
    {
        Fixture fixture;
        fixture.service.dispose();
        // Disposing stops the service listening, so the host's call itself fails instead of being
        // silently dropped.
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, fixture.state({{"isOpen", true}}));
        QVERIFY(!fixture.service.isOpen());
    }

    void theUnsupportedServiceSendsNothing()
    {
        UnsupportedTeleprompterWindowService service;
        QVERIFY(!service.isSupported());
        try {
            await(service.open(input()));
            QFAIL("opened");
        } catch (const TeleprompterWindowException& error) {
            QCOMPARE(error.message(), QStringLiteral("当前平台尚未支持悬浮提词器。"));
        }
        // Unlike opening, closing and switching finish without an error here, and the flag stays
        // false even after true was asked for.
        await(service.close());
        await(service.setClickThrough(true));
        QVERIFY(!service.clickThrough());
    }
};

CORVADI_TEST(TeleprompterWindowServiceTest)
#include "teleprompter_window_service_test.moc"
