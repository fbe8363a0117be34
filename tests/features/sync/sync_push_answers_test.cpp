/*
 * Runs push passes against a scripted fake cloud and checks what an answer leaves behind: the sync
 * record, the requests sent and whether the pass carries on. A test first prepares local rows and
 * their pending records through PushFixture, then scripts an answer for one method and path, then
 * runs the pass, and last reads the record back. Functions ending in _data supply the rows that
 * the test of the same name fetches. The script has to be in place before the pass starts, and
 * setup requests are drained from the call log so that later comparisons see just the pass under
 * test.
 */
#include "features/inbox/model/inbox_data_kind.h"
#include "features/inbox/sync/inbox_remote_mapper.h"
#include "features/projects/sync/project_remote_mapper.h"
#include "features/tasks/sync/task_remote_mapper.h"
#include "push_fixture.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

// Lets a test data column carry an optional answer through Qt's meta-type system. The macro
// specializes a Qt template, so it has to stand outside the anonymous namespace below.
Q_DECLARE_METATYPE(std::optional<ScriptedAnswer>)

using namespace std::chrono_literals;

namespace {

const QString& taskId = push_ids::task;
const QString& inboxId = push_ids::inboxItem;

// A project-less task that the cloud holds at version 1, with a pending edit; and an inbox item
// waiting for its first create, which the push order puts after the task.
void prepareEditAndCreate(PushFixture& fixture)
{
    // The cloud's copy and the local record must agree on version 1, or the edit would meet a
    // version conflict of its own before a scripted answer mattered.
    fixture.resources().putRemote(fixture.userId, FakeCloudResources::task, taskCreateBody(sampleTask(taskId)));
    writeNow(fixture.database(), [&](SqlConnection& sql) { fixture.tasks.insert(sql, sampleTask(taskId)); });
    // A pending create record serves as the template and is then turned into a settled one: known
    // server version, synced status, no pending operation. Without this the following edit would
    // belong to a task the cloud has never seen, and would not go out as a PATCH.
    SyncRecord synced = fixture.sync.pendingRecord(SyncResourceType::task, SyncOperation::create);
    synced.resourceId = taskId;
    synced.serverVersion = 1;
    synced.syncStatus = SyncStatus::synced;
    synced.pendingOperation.reset();
    fixture.sync.insert(synced);
    // Row write and outbox entry go through one call, which leaves the record pending with an
    // update on top of version 1.
    fixture.change(SyncOperation::update, SyncResourceType::task, taskId, [&](SqlConnection& sql) {
        TaskItem task = sampleTask(taskId);
        task.title = QStringLiteral("Edited");
        fixture.tasks.updateForUser(sql, task);
    });
    fixture.change(SyncOperation::create, SyncResourceType::inboxItem, inboxId,
                   [&](SqlConnection& sql) { fixture.inboxItems.insert(sql, standaloneInboxItem(inboxId)); });
    // Reading the log also empties it, so the result is dropped here on purpose: the next call
    // returns just the requests made after this point.
    fixture.newCalls();
}

// Builds a task as the server would return it: the create body plus a version. With version 4 it
// stands for a copy that has moved on from the local record's version 1.
Json taskResource(qint64 version)
{
    Json resource = taskCreateBody(sampleTask(taskId));
    resource["version"] = version;
    return resource;
}

QString pathOfTask()
{
    return "/v1/tasks/" + taskId;
}

} // namespace

class SyncPushAnswersTest : public QObject {
    Q_OBJECT

private slots:
    void answersToAWrite_data()
    {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<SyncStatus>("status");
        QTest::addColumn<QString>("code"); // empty: none
        QTest::addColumn<int>("attempts");
        QTest::addColumn<qint64>("serverVersion");
        QTest::addColumn<QByteArray>("snapshot"); // empty: none
        // The conflict names version 4 while the record knows 1, so the row below expects the
        // record to take over 4 and to store the resource alone, without the error part around it.
        const Json conflict{{"error", {{"code", "version_conflict"}}}, {"resource", taskResource(4)}};
        QTest::newRow("409 holds the server's copy")
            << ScriptedAnswer::json(409, conflict) << SyncStatus::conflict << "" << 0 << qint64(4)
            << json::serialize(taskResource(4));
        // With no resource in the answer there is no newer version to learn, so the server version
        // stays 1 and the full body becomes the snapshot.
        QTest::newRow("404 without a copy keeps the whole answer")
            << FakeCloudResources::apiError(404, "not_found") << SyncStatus::conflict << "" << 0 << qint64(1)
            << QByteArray(R"({"error":{"code":"not_found"}})");
        QTest::newRow("400 fails with its code")
            << FakeCloudResources::apiError(400, "invalid_title") << SyncStatus::failed << "invalid_title" << 1
            << qint64(1) << QByteArray();
        // When the body names no error code, the code is built from the status, so 418 becomes
        // http_418.
        QTest::newRow("418 without a code fails with its status")
            << FakeCloudResources::apiError(418, std::nullopt) << SyncStatus::failed << "http_418" << 1 << qint64(1)
            << QByteArray();
        // A status in the 2xx range is not enough: 202 leaves the write unconfirmed, so the record
        // fails instead of becoming synced.
        QTest::newRow("202 is no accepted write")
            << ScriptedAnswer::json(202, Json::object()) << SyncStatus::failed << "http_202" << 1 << qint64(1)
            << QByteArray();
        // These statuses keep the record pending, yet the attempt still counts, which is what lets
        // retries run out later.
        for (const int status : {429, 500, 502, 503, 504}) {
            QTest::addRow("%d is retried", status) << FakeCloudResources::apiError(status, std::nullopt)
                                                   << SyncStatus::pending << QStringLiteral("http_%1").arg(status)
                                                   << 1 << qint64(1) << QByteArray();
        }
        // The body is HTML and can't be parsed for a code, so the status has to decide both the
        // retry and the stored code.
        QTest::newRow("a gateway's page is retried by its status")
            << ScriptedAnswer::text(502, "<html>Bad gateway</html>", "text/html") << SyncStatus::pending
            << "http_502" << 1 << qint64(1) << QByteArray();
        QTest::newRow("503 with a code is retried with that code")
            << FakeCloudResources::apiError(503, "maintenance") << SyncStatus::pending << "maintenance" << 1
            << qint64(1) << QByteArray();
    }

    // Whatever the answer, the pass goes on to the next record.
    void answersToAWrite()
    {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(SyncStatus, status);
        QFETCH(QString, code);
        QFETCH(int, attempts);
        QFETCH(qint64, serverVersion);
        QFETCH(QByteArray, snapshot);
        PushFixture fixture;
        prepareEditAndCreate(fixture);
        fixture.cloud.server().script("PATCH", pathOfTask(), answer);

        fixture.runPass();

        // The order matters as well as the set: the task's PATCH goes first, and the inbox create
        // still follows it whatever the first answer was.
        QCOMPARE(fixture.newCalls(), (QStringList{"PATCH " + pathOfTask(), "POST /v1/inbox"}));
        const SyncRecord task = *fixture.record(SyncResourceType::task, taskId);
        QCOMPARE(task.syncStatus, status);
        // The update stays noted after a conflict or a failure too, so the local edit isn't lost
        // with the refused request.
        QVERIFY(task.pendingOperation == SyncOperation::update);
        QCOMPARE(task.lastErrorCode.value_or(QString()), code);
        QCOMPARE(task.attemptCount, attempts);
        // The attempt time and the counter move together: a conflict leaves 0 attempts and no
        // time, while a failure or a retry leaves 1 and a time.
        QCOMPARE(task.lastAttemptAt.has_value(), attempts > 0);
        // A missing version reads as -1, which no row expects, so an absent value can't pass as a
        // match.
        QCOMPARE(task.serverVersion.value_or(-1), serverVersion);
        QCOMPARE(task.remoteSnapshotJson.value_or(QString()).toUtf8(), snapshot);
        QCOMPARE(fixture.record(SyncResourceType::inboxItem, inboxId)->syncStatus, SyncStatus::synced);
        fixture.expectCloudHolds(FakeCloudResources::inboxItem, inboxId, inboxCreateBody(standaloneInboxItem(inboxId)));
    }

    // The push stage tells the pass whether it changed the record, so the pass shows the new
    // status without reading the record back; a record still waiting shows nothing new.
    void aPassShowsTheStatusesItsPushesChanged_data()
    {
        QTest::addColumn<std::optional<ScriptedAnswer>>("answer"); // none: the cloud's own
        QTest::addColumn<SyncStatus>("status");
        QTest::addColumn<bool>("shown");
        const Json conflict{{"error", {{"code", "version_conflict"}}}, {"resource", {{"version", 3}}}};
        QTest::newRow("accepted") << std::optional<ScriptedAnswer>() << SyncStatus::synced << true;
        QTest::newRow("in conflict") << std::optional(ScriptedAnswer::json(409, conflict)) << SyncStatus::conflict
                                     << true;
        QTest::newRow("failed") << std::optional(FakeCloudResources::apiError(400, "invalid_title"))
                                << SyncStatus::failed << true;
        QTest::newRow("retried") << std::optional(FakeCloudResources::apiError(503, std::nullopt))
                                 << SyncStatus::pending << false;
    }

    void aPassShowsTheStatusesItsPushesChanged()
    {
        QFETCH(std::optional<ScriptedAnswer>, answer);
        QFETCH(SyncStatus, status);
        QFETCH(bool, shown);
        PushFixture fixture;
        fixture.change(SyncOperation::create, SyncResourceType::inboxItem, inboxId,
                       [&](SqlConnection& sql) { fixture.inboxItems.insert(sql, standaloneInboxItem(inboxId)); });
        if (answer) {
            fixture.cloud.server().script("POST", "/v1/inbox", *answer);
        }
        // The spy starts after the local change above, so what that change announces isn't counted
        // as the pass's work.
        QSignalSpy announced(&fixture.sync.changes, &DataChanges::changed);

        fixture.runPass();

        QCOMPARE(fixture.record(SyncResourceType::inboxItem, inboxId)->syncStatus, status);
        // One pushed record gives one signal when its status changed. After a 503 the record is
        // pending as before, so no signal is expected.
        QCOMPARE(announced.size(), shown ? 1 : 0);
        if (shown) {
            QVERIFY(announced.constFirst().constFirst().value<DataKinds>().contains(inboxSyncStatusDataKind));
        }
    }

    void retriesRunOutAtTheFifthAttemptUnlessTransient_data()
    {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<SyncStatus>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("passGoesOn");
        // Both rows reach the fifth attempt. A 503 then fails the record for good, whereas a
        // dropped connection leaves it pending and stops the pass.
        QTest::newRow("server failure") << FakeCloudResources::apiError(503, std::nullopt) << SyncStatus::failed
                                        << "http_503" << true;
        QTest::newRow("dropped connection") << ScriptedAnswer::faulty(ScriptedAnswer::Fault::dropConnection)
                                            << SyncStatus::pending << "network_unavailable" << false;
    }

    void retriesRunOutAtTheFifthAttemptUnlessTransient()
    {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(SyncStatus, status);
        QFETCH(QString, code);
        QFETCH(bool, passGoesOn);
        PushFixture fixture;
        prepareEditAndCreate(fixture);
        // Four attempts are written into the record directly, so the single pass below makes the
        // fifth: 4 + 1 = 5. The last attempt is set an hour back on the fixture's clock, not on
        // real time.
        writeNow(fixture.database(), [&](SqlConnection& sql) {
            SyncRecord task = *fixture.store().read(sql, SyncResourceType::task, taskId);
            task.attemptCount = 4;
            task.lastAttemptAt = fixture.clock->now() - 1h;
            fixture.store().update(sql, task);
        });
        fixture.cloud.server().script("PATCH", pathOfTask(), answer);

        fixture.runPass();

        const SyncRecord task = *fixture.record(SyncResourceType::task, taskId);
        QCOMPARE(task.syncStatus, status);
        QCOMPARE(task.lastErrorCode.value_or(QString()), code);
        QCOMPARE(task.attemptCount, 5);
        // Going on shows in two places: the inbox create is sent and the pull stage runs once.
        // After the dropped connection neither happens.
        QCOMPARE(fixture.newCalls().contains("POST /v1/inbox"), passGoesOn);
        QCOMPARE(fixture.sync.pull->calls, passGoesOn ? 1 : 0);
    }

    // The local change made while the first create is in flight goes out next as what it is.
    void aChangeDuringTheFirstCreateFollowsIt_data()
    {
        QTest::addColumn<SyncOperation>("operation");
        QTest::addColumn<QString>("nextCall");
        QTest::newRow("edit") << SyncOperation::update << "PATCH " + pathOfTask();
        QTest::newRow("delete") << SyncOperation::remove << "DELETE " + pathOfTask();
    }

    void aChangeDuringTheFirstCreateFollowsIt()
    {
        QFETCH(SyncOperation, operation);
        QFETCH(QString, nextCall);
        PushFixture fixture;
        const TaskItem task = sampleTask(taskId);
        fixture.change(SyncOperation::create, SyncResourceType::task, taskId,
                       [&](SqlConnection& sql) { fixture.tasks.insert(sql, task); });
        // The cloud takes the create but answers late.
        fixture.cloud.server().script("POST", "/v1/tasks", ScriptedAnswer::json(201, taskResource(1)).delayedBy(5s));
        // The pass is started but not awaited, so the test can change the task while the create is
        // still unanswered.
        Started<void> pass(fixture.sync.sync().syncNow());
        // Waits until the server has received the create. A change made earlier would not be in
        // flight, and the test would prove something else.
        QTRY_COMPARE(fixture.cloud.server().count("POST", "/v1/tasks"), 1);
        // The scripted answer only claims that the task was created, so the fake's store is filled
        // by hand. The second pass's PATCH or DELETE needs a task to act on.
        fixture.resources().putRemote(fixture.userId, FakeCloudResources::task, taskCreateBody(task));
        TaskItem edited = task;
        edited.title = QStringLiteral("Edited in flight");
        // For a delete the lambda writes nothing and just the operation is noted; the row itself
        // is left alone here.
        fixture.change(operation, SyncResourceType::task, taskId, [&](SqlConnection& sql) {
            if (operation == SyncOperation::update) {
                fixture.tasks.updateForUser(sql, edited);
            }
        });
        // The 5 s delay runs on the fixture's clock, so advancing it releases the answer, and
        // result() then waits for the pass to finish.
        fixture.clock->advance(5s);
        pass.result();

        const SyncRecord afterCreate = *fixture.record(SyncResourceType::task, taskId);
        // The create's answer supplies version 1 but must not settle the record, because the newer
        // operation has still to be sent.
        QCOMPARE(afterCreate.syncStatus, SyncStatus::pending);
        QVERIFY(afterCreate.pendingOperation == operation);
        QCOMPARE(afterCreate.serverVersion.value_or(-1), qint64(1));
        fixture.newCalls();

        fixture.runPass();
        QCOMPARE(fixture.newCalls(), QStringList{nextCall});
        if (operation == SyncOperation::update) {
            QCOMPARE(fixture.record(SyncResourceType::task, taskId)->syncStatus, SyncStatus::synced);
            fixture.expectCloudHolds(FakeCloudResources::task, taskId, taskCreateBody(edited));
        } else {
            // An accepted delete leaves nothing to track: the sync record goes along with the
            // cloud's resource.
            QVERIFY(!fixture.record(SyncResourceType::task, taskId));
            QVERIFY(!fixture.resources().resource(fixture.userId, FakeCloudResources::task, taskId));
        }
    }

    // The first request meets an expired session: the user is signed out and the records wait.
    void anExpiredSessionEndsThePassAndKeepsTheRecords()
    {
        PushFixture fixture;
        prepareEditAndCreate(fixture);
        // The copy is taken before the pass, so the comparison below covers the whole record,
        // including its attempt count and error code.
        const SyncRecord before = *fixture.record(SyncResourceType::task, taskId);
        fixture.cloud.expireAccessTokens();

        fixture.runPass();

        // One request is enough to find the session expired; the inbox create is not tried and, as
        // checked below, neither is the pull.
        QCOMPARE(fixture.newCalls(), QStringList{"PATCH " + pathOfTask()});
        QCOMPARE(fixture.sync.expiries, 1);
        QVERIFY(!fixture.sync.session.currentUser());
        QVERIFY(*fixture.record(SyncResourceType::task, taskId) == before);
        QCOMPARE(fixture.record(SyncResourceType::inboxItem, inboxId)->attemptCount, 0);
        QCOMPARE(fixture.sync.pull->calls, 0);
    }
};

CORVADI_TEST(SyncPushAnswersTest)
#include "sync_push_answers_test.moc"
