/*
 * Tests a launch from its argument list to the delivery of an app link. A launch either hands its
 * link to an instance already listening on the same socket name and finishes, or runs the entry
 * point, opens the window and receives links itself. Each launch test uses a socket name in its
 * own temporary directory, so runs do not meet each other. Deliveries that pass through the socket
 * are awaited with QTRY_COMPARE.
 */
#include "core/platform/plugin_registry.h"
#include "host/host_launch.h"
#include "host/link_handoff.h"
#include "host/url_scheme_handler.h"
#include "main.h"
#include "support/coroutine_runner.h"
#include "support/test_environment.h"
#include "support/test_runner.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString callback = QStringLiteral("com.quenlor.corvadi:/oauth/callback?code=abc&state=xyz");

} // namespace

class HostLaunchTest : public QObject {
    Q_OBJECT

private slots:
    void theLinkArgumentIsTheFirstAppLink_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("link");
        QTest::newRow("none") << QStringList{"Corvadi"} << QString();
        // The first argument is the program's own name, so a link in that place is not taken.
        QTest::newRow("program name only counts as the program") << QStringList{callback} << QString();
        QTest::newRow("callback") << QStringList{"Corvadi", callback} << callback;
        // QUrl lowercases the scheme when it parses, hence the lowercase expected text.
        QTest::newRow("scheme in capitals") << QStringList{"Corvadi", "COM.QUENLOR.CORVADI:/oauth/callback"}
                                            << "com.quenlor.corvadi:/oauth/callback";
        QTest::newRow("web address is no link") << QStringList{"Corvadi", "https://example.com"} << QString();
    }

    void theLinkArgumentIsTheFirstAppLink()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, link);
        const std::optional<QUrl> found = HostLaunch::linkArgument(arguments);
        // No link is shown as an empty string, which is what the rows with no match expect.
        QCOMPARE(found ? found->toString() : QString(), link);
    }

    void aLaunchWithALinkHandsItToTheRunningInstanceAndEnds()
    {
        QTemporaryDir directory;
        const QString name = directory.filePath("links");
        LinkHandoffServer running(name);
        // The server must be listening before the launch runs, or the launch would find no
        // instance and start the app itself.
        QVERIFY(await(running.listen()));
        QSignalSpy received(&running, &DeepLinkSource::received);

        bool entered = false;
        HostLaunch launch([&entered](QQmlApplicationEngine&) { entered = true; }, name);
        QSignalSpy finished(&launch, &HostLaunch::finished);
        await(launch.run({"Corvadi", callback}));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        // The entry point sets this flag, so false proves that no second app was started.
        QVERIFY(!entered);
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toUrl(), QUrl(callback));
    }

    void theFirstInstanceOpensItsWindowAndReceivesLinks()
    {
        QTemporaryDir directory;
        const QString name = directory.filePath("links");
        TestProfile profile;
        QList<QUrl> delivered;
        HostLaunch launch(
            [&profile, &delivered](QQmlApplicationEngine& engine) {
                // Connected before the main window runs, so that a link delivered during startup
                // is recorded too.
                QObject::connect(&PluginRegistry::of(engine).deepLinks(), &DeepLinkReceiver::received,
                                 [&delivered](const QUrl& url) { delivered << url; });
                corvadi::runMainWindow(engine, profile.environment());
            },
            name);
        QSignalSpy finished(&launch, &HostLaunch::finished);
        await(launch.run({"Corvadi", callback}));
        // An instance that stays open has not finished; the signal would mean it had handed its
        // link away.
        QVERIFY(finished.isEmpty());
        QVERIFY(launch.mainWindow() && launch.mainWindow()->window());
        // Its own link, then one handed over by a later launch.
        QTRY_COMPARE(delivered.size(), 1);
        const QUrl later(QStringLiteral("com.quenlor.corvadi:/oauth/callback?code=later&state=s"));
        QVERIFY(await(handOffLink(name, later)));
        // Compares the whole list, so order counts and a link delivered twice would fail.
        QTRY_COMPARE(delivered, (QList<QUrl>{QUrl(callback), later}));
    }

    void theSchemeHandlerReceivesTheAppsLinks()
    {
        UrlSchemeHandler handler;
        QList<QUrl> received;
        QObject::connect(&handler, &DeepLinkSource::received, [&received](const QUrl& url) { received << url; });
        QVERIFY(QDesktopServices::openUrl(QUrl(callback)));
        // Compared without waiting: the handler has to deliver the link before openUrl returns.
        QCOMPARE(received, QList<QUrl>{QUrl(callback)});
    }
};

CORVADI_TEST(HostLaunchTest)
#include "host_launch_test.moc"
