/*
 * Tests the passing of a link from one launch to another over a local socket. A LinkHandoffServer
 * listens on a name, handOffLink connects to that name and reports whether the link was taken, and
 * the server emits received. Both ends must use the same name, here a path in a temporary
 * directory, and listen must succeed before a link can be handed over.
 */
#include "host/link_handoff.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Holds an encoded plus sign, %2B, to show whether the link's encoding survives the transfer.
const QUrl callback(QStringLiteral("com.quenlor.corvadi:/oauth/callback?code=c%2Bd&state=s"));

} // namespace

class LinkHandoffTest : public QObject {
    Q_OBJECT

private slots:
    void aSecondLaunchHandsItsLinkToTheRunningOne()
    {
        QTemporaryDir directory;
        const QString name = directory.filePath("links");
        LinkHandoffServer running(name);
        QVERIFY(await(running.listen()));
        QSignalSpy received(&running, &DeepLinkSource::received);

        QVERIFY(await(handOffLink(name, callback)));
        QTRY_COMPARE(received.size(), 1);
        const QUrl link = received.first().first().toUrl();
        QCOMPARE(link, callback);
        // Checks the encoded form itself: a query that arrived as code=c+d would be a different
        // one, since many readers take a bare plus as a space.
        QCOMPARE(link.query(QUrl::FullyEncoded), QStringLiteral("code=c%2Bd&state=s"));
    }

    void onlyTheUserCanOpenTheSocket()
    {
        QTemporaryDir directory;
        const QString name = directory.filePath("links");
        LinkHandoffServer running(name);
        QVERIFY(await(running.listen()));
        const QFileInfo socket(name);
        QVERIFY(socket.exists());
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        // The mask drops the owner's bits: mode 0600 leaves nothing and passes, while 0660 would
        // leave ReadGroup and WriteGroup and fail.
        QCOMPARE(socket.permissions() & others, QFile::Permissions());
    }

    void withoutARunningInstanceNobodyTakesTheLink()
    {
        QTemporaryDir directory;
        QVERIFY(!await(handOffLink(directory.filePath("links"), callback)));
    }

    void foreignOrOversizedLinksAreRefused_data()
    {
        QTest::addColumn<QUrl>("link");
        QTest::newRow("web address") << QUrl("https://example.com/oauth/callback?code=x");
        QTest::newRow("file") << QUrl("file:///etc/passwd");
        // The code alone is 9000 characters, so the link is over the limit although its scheme is
        // the app's.
        QTest::newRow("oversized") << QUrl("com.quenlor.corvadi:/oauth/callback?code=" + QString(9000, u'a'));
    }

    void foreignOrOversizedLinksAreRefused()
    {
        QFETCH(QUrl, link);
        QTemporaryDir directory;
        const QString name = directory.filePath("links");
        // Half a second on both sides bounds the wait if a refusal shows only as a timeout.
        LinkHandoffServer running(name, std::chrono::milliseconds(500));
        QVERIFY(await(running.listen()));
        QSignalSpy received(&running, &DeepLinkSource::received);
        QVERIFY(!await(handOffLink(name, link, std::chrono::milliseconds(500))));
        QVERIFY(received.isEmpty());
    }

    void aSocketLeftByACrashIsReplacedButALiveOneIsNot()
    {
        QTemporaryDir directory;
        const QString name = directory.filePath("links");
        {
            // A stale socket file: a server that never closed it properly.
            QFile stale(name);
            // Opening for writing creates an ordinary empty file, which occupies the name with
            // nobody listening behind it.
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        LinkHandoffServer first(name);
        QVERIFY(await(first.listen()));

        LinkHandoffServer second(name);
        // A failed listen must also leave the first server's socket in place, which the handoff
        // below proves.
        QVERIFY(!await(second.listen()));
        QSignalSpy received(&first, &DeepLinkSource::received);
        QVERIFY(await(handOffLink(name, callback)));
        QTRY_COMPARE(received.size(), 1);
    }
};

CORVADI_TEST(LinkHandoffTest)
#include "link_handoff_test.moc"
