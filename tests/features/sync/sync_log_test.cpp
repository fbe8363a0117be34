/*
 * Runs one push that first gets a 503 and is accepted a minute later, then one pull, all under a
 * single log capture, and searches the captured lines for the tokens, base URLs, titles and the
 * pushed task's id. Push and pull have separate fixtures, each with its own cloud and token, so
 * the values of both are searched for.
 */
#include "core/database/sql_connection.h"
#include "pull_fixture.h"
#include "push_fixture.h"
#include "support/log_capture.h"
#include "support/test_runner.h"

#include <QTest>

// The sync engine's log of a whole pass (a push that is retried, one that is accepted) and of a
// pull names no token, payload or address.
class SyncLogTest : public QObject {
    Q_OBJECT

private slots:
    void passesLogNoTokenPayloadOrAddress()
    {
        LogCapture logs;
        const QString pushedTitle = QStringLiteral("Pushed title that stays out of the log");
        const QString pulledTitle = QStringLiteral("Pulled title that stays out of the log");
        PushFixture push;
        TaskItem task = sampleTask(push_ids::task, push.userId);
        task.title = pushedTitle;
        push.change(SyncOperation::create, SyncResourceType::task, task.id,
                    [&](SqlConnection& sql) { push.tasks.insert(sql, task); });
        push.cloud.server().script("POST", QStringLiteral("/v1/tasks"), FakeCloudResources::apiError(503, std::nullopt));
        push.runPass();
        // The failed push waits for a retry, so the clock moves on before the second pass takes
        // the record up again.
        push.clock->advance(std::chrono::minutes(1));
        push.runPass();
        QCOMPARE(push.record(SyncResourceType::task, task.id)->syncStatus, SyncStatus::synced);

        PullFixture pull;
        pull.put(SyncResourceType::task, taskResource(uuid(40), std::nullopt, pulledTitle));
        QVERIFY(!pull.pull().isEmpty());

        const QStringList secrets{push.token, pull.token, push.cloud.baseUrl(), pull.cloud.baseUrl(), pushedTitle,
                                  pulledTitle, task.id};
        // An empty log would pass the search for secrets, so at least five sync lines must be
        // there first.
        QVERIFY2(logs.containing({QStringLiteral("corvadi.sync")}).size() >= 5, "the pass logged nothing");
        QVERIFY2(logs.containing(secrets).isEmpty(), qPrintable(logs.containing(secrets).join(u'\n')));
    }
};

CORVADI_TEST(SyncLogTest)
#include "sync_log_test.moc"
