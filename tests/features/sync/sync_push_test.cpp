/*
 * Runs sync passes against a fake cloud and checks both the requests a push sends and what it
 * leaves in the local database. A test writes rows and outbox entries through PushFixture, runs a
 * pass, then compares newCalls() and lastBody() with the expected wire side and record() with the
 * expected local side. Projects, milestones, tasks and inbox items share a table of closures, so
 * one test body takes them through create, edit and delete. Reading newCalls() also empties it: a
 * check covers the requests since the previous read, and moving or dropping a read changes what
 * the next one sees.
 */
#include "features/content/sync/content_remote_mapper.h"
#include "features/inbox/conversion/sync/conversion_remote_mapper.h"
#include "features/inbox/sync/inbox_remote_mapper.h"
#include "features/projects/sync/project_remote_mapper.h"
#include "features/tasks/sync/task_remote_mapper.h"
#include "push_fixture.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

// Qt Test weighs its qfloat16 overload for every QCOMPARE of JSON values, which needs the whole type.
#include <QFloat16>
#include <QTest>

#include <functional>
#include <utility>

using namespace std::chrono_literals;

namespace {

// The rows built in different helpers refer to one another through these ids, so a milestone or
// task made here points at the same project that cloudProject() writes. Being at namespace scope,
// they need no capture in the lambdas below.
const QString& projectId = push_ids::project;
const QString& milestoneId = push_ids::milestone;
const QString& taskId = push_ids::task;
const QString& inboxId = push_ids::inboxItem;
const QString& sessionId = push_ids::session;

// One kind's local record as a repository writes it, and the wire forms the push must send.
struct KindCase {
    QString kind;
    QString id;
    const char* rowQuery; // selects the row by id
    QString collection; // the create path
    QString item;       // the item path prefix
    // Writes the row's parents (without outbox entries): they are already in the cloud.
    std::function<void(PushFixture&)> parents;
    // Handed to PushFixture::change() with the operation it stands for. The edit starts from the
    // same sample as the insert and keeps its id, so it hits the row that the insert made.
    std::function<void(SqlConnection&)> insert;
    std::function<void(SqlConnection&)> edit;
    // Both body closures read the stored row back, so the expected body follows what the database
    // holds at that moment. They must run after the write they describe, and while the row exists,
    // because the result of the read is dereferenced without a check.
    std::function<Json(SqlConnection&)> createBody;
    // The number is the server version the patch is based on, for example 1 for the first edit
    // after a create.
    std::function<Json(SqlConnection&, qint64)> patchBody;
};

// Differs from the inserted sample in the name alone, so the update finds the same row by id and
// has one changed field to carry.
Project editedProject()
{
    Project project = sampleProject(projectId);
    project.name = QStringLiteral("Renamed");
    return project;
}

// Puts the same project in the local database and in the fake cloud under the same user. As no
// operation is marked for it, the next pass has nothing to send for the project, and the exact
// comparison of calls in the tests sees the child's request alone.
void cloudProject(PushFixture& fixture)
{
    writeNow(fixture.database(), [&](SqlConnection& sql) { fixture.projects.insert(sql, sampleProject(projectId)); });
    fixture.resources().putRemote(fixture.userId, FakeCloudResources::project, projectCreateBody(sampleProject(projectId)));
}

// The closures keep references to the fixture's data sources, so the returned cases must not
// outlive the fixture they were built from.
QList<KindCase> planningCases(PushFixture& fixture)
{
    const DriftProjectDataSource& projects = fixture.projects;
    const DriftMilestoneDataSource& milestones = fixture.milestones;
    const DriftTaskDataSource& tasks = fixture.tasks;
    const DriftInboxLocalDataSource& inbox = fixture.inboxItems;
    // Captured by value in the closures, since this local is gone when they run. The data source
    // references above name members of the fixture and stay valid.
    const QString user = fixture.userId;
    // Insert and edit both start from this task, so the edited row keeps its project.
    auto task = [] {
        TaskItem item = sampleTask(taskId);
        item.projectId = projectId;
        return item;
    };
    // The entries fill KindCase by position. Insert and edit have the same type, as do the two
    // paths, so swapping members in the struct, or values here, still compiles and merely sends
    // the wrong change or expects the wrong path.
    return {
        {FakeCloudResources::project, projectId, "SELECT id FROM projects WHERE id = ?", "/v1/projects", "/v1/projects/", [](PushFixture&) {},
         [&projects](SqlConnection& sql) { projects.insert(sql, sampleProject(projectId)); },
         [&projects](SqlConnection& sql) { projects.updateForUser(sql, editedProject()); },
         [&projects, user](SqlConnection& sql) { return projectCreateBody(*projects.readByIdForUser(sql, projectId, user)); },
         [&projects, user](SqlConnection& sql, qint64 version) {
             return projectPatchBody(*projects.readByIdForUser(sql, projectId, user), version);
         }},
        {FakeCloudResources::milestone, milestoneId, "SELECT id FROM milestones WHERE id = ?", "/v1/projects/" + projectId + "/milestones", "/v1/milestones/",
         cloudProject,
         [&milestones](SqlConnection& sql) { milestones.insert(sql, sampleMilestone(milestoneId, projectId)); },
         [&milestones](SqlConnection& sql) {
             // Built afresh from the sample instead of read from the database, so the new title is
             // the one difference from the inserted row.
             Milestone milestone = sampleMilestone(milestoneId, projectId);
             milestone.title = QStringLiteral("Later");
             milestones.updateForUser(sql, milestone);
         },
         [&milestones, user](SqlConnection& sql) {
             return milestoneCreateBody(*milestones.readByIdForUser(sql, milestoneId, user));
         },
         [&milestones, user](SqlConnection& sql, qint64 version) {
             return milestonePatchBody(*milestones.readByIdForUser(sql, milestoneId, user), version);
         }},
        {FakeCloudResources::task, taskId, "SELECT id FROM tasks WHERE id = ?", "/v1/tasks", "/v1/tasks/", cloudProject,
         [&tasks, task](SqlConnection& sql) { tasks.insert(sql, task()); },
         [&tasks, task](SqlConnection& sql) {
             TaskItem edited = task();
             // The task's edit flips a flag where the other kinds change a text, so a boolean also
             // passes through the patch body.
             edited.isCompleted = true;
             tasks.updateForUser(sql, edited);
         },
         [&tasks, user](SqlConnection& sql) { return taskCreateBody(*tasks.readByIdForUser(sql, taskId, user)); },
         [&tasks, user](SqlConnection& sql, qint64 version) {
             return taskPatchBody(*tasks.readByIdForUser(sql, taskId, user), version);
         }},
        {FakeCloudResources::inboxItem, inboxId, "SELECT id FROM inbox_items WHERE id = ?", "/v1/inbox", "/v1/inbox/", [](PushFixture&) {},
         [&inbox](SqlConnection& sql) { inbox.insert(sql, standaloneInboxItem(inboxId)); },
         [&inbox](SqlConnection& sql) {
             InboxItem item = standaloneInboxItem(inboxId);
             item.title = QStringLiteral("Talk again");
             inbox.updateForUser(sql, item);
         },
         [&inbox, user](SqlConnection& sql) { return inboxCreateBody(*inbox.readByIdForUser(sql, inboxId, user)); },
         [&inbox, user](SqlConnection& sql, qint64 version) {
             return inboxPatchBody(*inbox.readByIdForUser(sql, inboxId, user), version);
         }},
    };
}

// Builds the whole table and returns a copy of the match, as the table itself ends with the loop.
KindCase planningCase(PushFixture& fixture, const QString& kind)
{
    for (const KindCase& candidate : planningCases(fixture)) {
        if (candidate.kind == kind) {
            return candidate;
        }
    }
    // A misspelt kind in a data row stops the test here, where an empty case would fail later on a
    // null closure.
    throw std::logic_error("no such kind");
}

// The return type follows the job, so the same helper serves the row counts and the JSON bodies.
template <typename Job>
auto readNowIn(PushFixture& fixture, Job job)
{
    return readNow(fixture.database(), std::move(job));
}

// The id is bound to the query's one placeholder. Selecting by id gives 1 while the row is there
// and 0 once an accepted delete has taken it.
int rowCount(PushFixture& fixture, const char* rowQuery, const QString& id)
{
    return readNowIn(fixture, [&](SqlConnection& sql) { return int(sql.selectRows(rowQuery, id).size()); });
}

// Records `operation` of the planning records of these kinds, one millisecond apart, in this order.
void markInTurn(PushFixture& fixture, SyncOperation operation, const QStringList& kinds)
{
    // A kind without an entry here gets an empty id from value(), so a new kind in a caller's list
    // needs its id added first.
    const QHash<QString, QString> ids{{SyncResourceType::project, projectId},
                                      {SyncResourceType::milestone, milestoneId},
                                      {SyncResourceType::task, taskId}};
    for (const QString& kind : kinds) {
        fixture.mark(operation, kind, ids.value(kind));
        // Distinct times make the recording order unambiguous: three kinds marked from time t
        // carry t, t+1 ms and t+2 ms. With equal times a test could not tell a push ordered by
        // kind from one ordered by time.
        fixture.clock->advance(1ms);
    }
}

void addPlanningKinds()
{
    QTest::addColumn<QString>("kind");
    for (const QString& kind : {FakeCloudResources::project, FakeCloudResources::milestone, FakeCloudResources::task,
                                FakeCloudResources::inboxItem}) {
        // The kind doubles as the row's name, so a failure report tells which kind broke.
        QTest::newRow(qPrintable(kind)) << kind;
    }
}

} // namespace

// The tests build their own PushFixture in each run, so no record, scripted answer or clock
// setting carries over from one data row to the next.
class SyncPushTest : public QObject {
    Q_OBJECT

private slots:
    // Create, edit and delete of one record, each in its own pass: the bodies go out exactly as
    // the builders make them, in their key order, and the record follows the server's versions.
    void recordsTravelThroughTheirLifeInTheirWireForms_data() { addPlanningKinds(); }
    void recordsTravelThroughTheirLifeInTheirWireForms()
    {
        QFETCH(QString, kind);
        PushFixture fixture;
        const KindCase round = planningCase(fixture, kind);
        round.parents(fixture);
        // Discards whatever the set-up of the parents may have recorded, so that the next
        // comparison starts from an empty list.
        fixture.newCalls();

        fixture.change(SyncOperation::create, kind, round.id, round.insert);
        fixture.runPass();
        QCOMPARE(fixture.newCalls(), QStringList{"POST " + round.collection});
        // Read after the pass, which works because the push changes the sync record and leaves the
        // row's own content as it was inserted.
        const Json created = readNowIn(fixture, round.createBody);
        // Comparing the serialized text makes the order of the keys count, as well as their
        // values.
        QCOMPARE(json::serialize(fixture.lastBody("POST", round.collection)), json::serialize(created));
        QCOMPARE(fixture.record(kind, round.id)->syncStatus, SyncStatus::synced);
        // A missing version shows up as -1 in the failure message, where dereferencing the empty
        // optional would be undefined.
        QCOMPARE(fixture.record(kind, round.id)->serverVersion.value_or(-1), qint64(1));
        fixture.expectCloudHolds(kind, round.id, created);

        fixture.change(SyncOperation::update, kind, round.id, round.edit);
        fixture.runPass();
        QCOMPARE(fixture.newCalls(), QStringList{"PATCH " + round.item + round.id});
        // The versions form a chain: the create is answered with 1, the patch carries 1 and brings
        // back 2, and the delete below carries 2. A push that kept a stale version would break the
        // chain at the next step.
        const Json patched = readNowIn(fixture, [&](SqlConnection& sql) { return round.patchBody(sql, 1); });
        QCOMPARE(json::serialize(fixture.lastBody("PATCH", round.item + round.id)), json::serialize(patched));
        QCOMPARE(fixture.record(kind, round.id)->serverVersion.value_or(-1), qint64(2));
        fixture.expectCloudHolds(kind, round.id, patched);

        // mark() is given no job that deletes the row. The row and its record are expected to go
        // when the cloud has accepted the delete, which the checks after the pass confirm.
        fixture.mark(SyncOperation::remove, kind, round.id);
        fixture.runPass();
        QCOMPARE(fixture.newCalls(), QStringList{"DELETE " + round.item + round.id});
        QCOMPARE(fixture.lastBody("DELETE", round.item + round.id), Json({{"version", 2}}));
        QVERIFY(!fixture.record(kind, round.id));
        QCOMPARE(rowCount(fixture, round.rowQuery, round.id), 0);
        QVERIFY(!fixture.resources().resource(fixture.userId, kind, round.id));
    }

    // Made child first, so only the push order puts the parents ahead; deletes go the other way.
    void parentsAreCreatedFirstAndDeletedLast()
    {
        PushFixture fixture;
        TaskItem task = sampleTask(taskId);
        task.projectId = projectId;
        // The task depends on both the project and the milestone, and the milestone on the
        // project, so a single order of creates puts parents before children.
        task.milestoneId = milestoneId;
        // The rows are written parent first. The order in which the outbox learns of them is
        // separate and comes from markInTurn() below.
        writeNow(fixture.database(), [&](SqlConnection& sql) {
            fixture.projects.insert(sql, sampleProject(projectId));
            fixture.milestones.insert(sql, sampleMilestone(milestoneId, projectId));
            fixture.tasks.insert(sql, task);
        });
        // The task is marked at t, the milestone at t+1 ms and the project at t+2 ms. A push going
        // by time would send the task first, the reverse of what is expected here.
        markInTurn(fixture, SyncOperation::create, {SyncResourceType::task, SyncResourceType::milestone,
                                                    SyncResourceType::project});
        fixture.runPass();
        QCOMPARE(fixture.newCalls(), (QStringList{"POST /v1/projects", "POST /v1/projects/" + projectId + "/milestones",
                                                  "POST /v1/tasks"}));

        // Marked project first this time, so going by time would again give the wrong order: the
        // project would be deleted while its milestone and task still refer to it.
        markInTurn(fixture, SyncOperation::remove, {SyncResourceType::project, SyncResourceType::milestone,
                                                    SyncResourceType::task});
        fixture.runPass();
        QCOMPARE(fixture.newCalls(), (QStringList{"DELETE /v1/tasks/" + taskId, "DELETE /v1/milestones/" + milestoneId,
                                                  "DELETE /v1/projects/" + projectId}));
        for (const QString& kind : {FakeCloudResources::project, FakeCloudResources::milestone, FakeCloudResources::task}) {
            QVERIFY(fixture.resources().resources(fixture.userId, kind).isEmpty());
        }
        QCOMPARE(rowCount(fixture, "SELECT id FROM projects WHERE id = ?", projectId), 0);
    }

    // While a parent's first create is retried, its child waits untouched, then follows it.
    void aChildWaitsWhileItsParentCreateIsRetried()
    {
        PushFixture fixture;
        TaskItem task = sampleTask(taskId);
        task.projectId = projectId;
        fixture.change(SyncOperation::create, SyncResourceType::project, projectId,
                       [&](SqlConnection& sql) { fixture.projects.insert(sql, sampleProject(projectId)); });
        fixture.change(SyncOperation::create, SyncResourceType::task, taskId,
                       [&](SqlConnection& sql) { fixture.tasks.insert(sql, task); });
        // A copy of the whole record, so the later comparison also catches a counted attempt or a
        // moved timestamp, not just a changed status.
        const SyncRecord waiting = *fixture.record(SyncResourceType::task, taskId);
        // Answers one request: the first create gets the 503, and the retry further down reaches
        // the fake cloud's normal handling and succeeds.
        fixture.cloud.server().script("POST", "/v1/projects", FakeCloudResources::apiError(503, std::nullopt));

        fixture.runPass();
        // The task is due in this pass as well, so the lack of a POST to /v1/tasks shows that it
        // was held back for its project.
        QCOMPARE(fixture.newCalls(), QStringList{"POST /v1/projects"});
        QCOMPARE(fixture.record(SyncResourceType::project, projectId)->lastErrorCode, QStringLiteral("http_503"));
        QVERIFY(*fixture.record(SyncResourceType::task, taskId) == waiting);

        // The follow-up pass after the backoff pushes both.
        fixture.clock->advance(500ms);
        // No runPass() here. Moving the clock by 500 ms makes the retry due, and the follow-up
        // pass then runs through the event loop, so the test has to poll until the task is synced.
        QTRY_COMPARE(fixture.record(SyncResourceType::task, taskId)->syncStatus, SyncStatus::synced);
        QCOMPARE(fixture.newCalls(), (QStringList{"POST /v1/projects", "POST /v1/tasks"}));
        fixture.expectCloudHolds(FakeCloudResources::task, taskId, taskCreateBody(task));
    }

    // A record deleted before its first push is created to learn its version, then deleted; a
    // delete that must be tried again keeps that version and does not create twice.
    void aDeleteWithoutVersionCreatesFirst_data()
    {
        QTest::addColumn<bool>("deleteRetried");
        QTest::newRow("delete accepted") << false;
        QTest::newRow("delete retried") << true;
    }

    void aDeleteWithoutVersionCreatesFirst()
    {
        QFETCH(bool, deleteRetried);
        PushFixture fixture;
        fixture.change(SyncOperation::create, SyncResourceType::task, taskId,
                       [&](SqlConnection& sql) { fixture.tasks.insert(sql, sampleTask(taskId)); });
        // The record has had no answer from the cloud yet, so it holds no version that a delete
        // could send. That is why a single pass must make two requests.
        fixture.mark(SyncOperation::remove, SyncResourceType::task, taskId);
        const QString path = "/v1/tasks/" + taskId;
        if (deleteRetried) {
            // Scripted for the DELETE path alone, so the create in the same pass still succeeds
            // and yields the version.
            fixture.cloud.server().script("DELETE", path, FakeCloudResources::apiError(503, std::nullopt));
        }

        fixture.runPass();
        QCOMPARE(fixture.newCalls(), (QStringList{"POST /v1/tasks", "DELETE " + path}));
        // The 1 can have come from nowhere but the answer to the POST just before it in the same
        // pass.
        QCOMPARE(fixture.lastBody("DELETE", path), Json({{"version", 1}}));
        if (deleteRetried) {
            // The failed delete must leave two things behind for the next pass: the pending
            // remove, and version 1 from the create. Without the version, the next pass would have
            // to create the task again.
            const SyncRecord waiting = *fixture.record(SyncResourceType::task, taskId);
            QVERIFY(waiting.pendingOperation == SyncOperation::remove);
            QCOMPARE(waiting.serverVersion.value_or(-1), qint64(1));
            // Longer than the 500 ms that suffice after one failed attempt in
            // aChildWaitsWhileItsParentCreateIsRetried(), so the record is due when the pass
            // starts.
            fixture.clock->advance(1s);
            fixture.runPass();
            QCOMPARE(fixture.newCalls(), QStringList{"DELETE " + path});
        }
        // Both data rows end in the same state: no record, no local row and no copy in the cloud.
        QVERIFY(!fixture.record(SyncResourceType::task, taskId));
        QCOMPARE(rowCount(fixture, "SELECT id FROM tasks WHERE id = ?", taskId), 0);
        QVERIFY(!fixture.resources().resource(fixture.userId, FakeCloudResources::task, taskId));
    }

    // Sessions are never deleted in the cloud: a pending delete goes out as the session's write.
    void aConversionSessionTravelsWithItsRevisions()
    {
        PushFixture fixture;
        ConversionSession session = sampleSession(sessionId, inboxId);
        // This test writes no content row, so the session must not refer to one.
        session.convertedContentId.reset();
        writeNow(fixture.database(), [&](SqlConnection& sql) {
            fixture.inboxItems.insert(sql, standaloneInboxItem(inboxId));
            // Serves as a plain write of the session row here. The outbox entry comes from mark()
            // below.
            fixture.sessions.replaceFromRemote(sql, session);
        });
        fixture.mark(SyncOperation::create, SyncResourceType::conversionSession, sessionId);
        fixture.runPass();
        QCOMPARE(fixture.newCalls(), QStringList{"POST /v1/conversion-sessions"});
        QCOMPARE(json::serialize(fixture.lastBody("POST", "/v1/conversion-sessions")),
                 json::serialize(conversionCreateBody(session)));

        fixture.mark(SyncOperation::remove, SyncResourceType::conversionSession, sessionId);
        fixture.runPass();
        const QString path = "/v1/conversion-sessions/" + sessionId;
        QCOMPARE(fixture.newCalls(), QStringList{"PATCH " + path});
        // Version 1 is what the create was answered with. The row was not edited in between, so
        // the expected patch can be built from the same session object.
        QCOMPARE(json::serialize(fixture.lastBody("PATCH", path)), json::serialize(conversionPatchBody(session, 1)));
        // The record stays and becomes synced, whereas an accepted delete of the other kinds drops
        // the record with its row.
        QCOMPARE(fixture.record(SyncResourceType::conversionSession, sessionId)->syncStatus, SyncStatus::synced);
        fixture.expectCloudHolds(FakeCloudResources::conversionSession, sessionId, conversionPatchBody(session, 1));
    }

    // The accepted delete of an inbox item takes along the conversion sessions that refer to it,
    // which could not outlive it locally.
    void anAcceptedInboxDeleteTakesItsSessionsAlong()
    {
        PushFixture fixture;
        ConversionSession session = sampleSession(sessionId, inboxId);
        session.convertedContentId.reset();
        fixture.change(SyncOperation::create, SyncResourceType::inboxItem, inboxId,
                       [&](SqlConnection& sql) { fixture.inboxItems.insert(sql, standaloneInboxItem(inboxId)); });
        fixture.change(SyncOperation::create, SyncResourceType::conversionSession, sessionId,
                       [&](SqlConnection& sql) { fixture.sessions.replaceFromRemote(sql, session); });
        fixture.runPass();
        // Both creates have gone out by now. Emptying the list lets the check below prove that the
        // delete needs one request.
        fixture.newCalls();

        fixture.mark(SyncOperation::remove, SyncResourceType::inboxItem, inboxId);
        fixture.runPass();

        // The session causes no request of its own: its row and its record go as part of handling
        // the accepted inbox delete.
        QCOMPARE(fixture.newCalls(), QStringList{"DELETE /v1/inbox/" + inboxId});
        QVERIFY(!fixture.record(SyncResourceType::inboxItem, inboxId));
        QVERIFY(!fixture.record(SyncResourceType::conversionSession, sessionId));
        QCOMPARE(rowCount(fixture, "SELECT id FROM inbox_items WHERE id = ?", inboxId), 0);
        QCOMPARE(rowCount(fixture, "SELECT id FROM conversion_sessions WHERE id = ?", sessionId), 0);
        QVERIFY(!fixture.resources().resource(fixture.userId, FakeCloudResources::inboxItem, inboxId));
    }

    // The coordinator and its stage go while a request is out: the push ends without touching the
    // record.
    // The answer of a push starts the push of the next due record. One that comes due meanwhile
    // goes first, from its own start; the record read ahead goes after it, each with its own row.
    void aRecordComingDueMeanwhileGoesBeforeTheOneReadAhead()
    {
        PushFixture fixture;
        // In the order in which the records are made and are expected to be sent.
        const QStringList ids{uuid(11), uuid(12), uuid(13)};
        for (const QString& id : ids) {
            fixture.change(SyncOperation::create, SyncResourceType::task, id,
                           [&](SqlConnection& sql) { fixture.tasks.insert(sql, sampleTask(id)); });
            fixture.clock->advance(1ms);
        }
        // The second one was tried twice already: it is due a second after its last attempt.
        writeNow(fixture.database(), [&](SqlConnection& sql) {
            const SyncRecord tried = *fixture.store().read(sql, SyncResourceType::task, ids[1]);
            const Instant now = fixture.clock->now();
            // Two attempts with the last one at the present time put this record a second into the
            // future. When the pass starts, the first and the third are due and the second is not.
            fixture.store().update(sql, tried.copyWith(now, {.lastAttemptAt = now, .attemptCount = 2}));
        });
        bool firstSent = false;
        fixture.cloud.server().setInterceptor([&](const RecordedRequest&, const std::function<ScriptedAnswer()>& answer) {
            // exchange() returns the old value, so the branch is taken for the first request and
            // for no later one. The clock moves by one second in total.
            if (!std::exchange(firstSent, true)) {
                fixture.clock->advance(1s);
            }
            // Taken after the clock has moved, so the second record is already due when the push
            // handles the answer to the first.
            return answer();
        });

        fixture.runPass();
        QStringList sent;
        for (const RecordedRequest& request : fixture.cloud.server().requestsTo("POST", "/v1/tasks")) {
            // A body without an id adds an empty string, which fails the comparison below without
            // ending the loop early.
            sent << json::stringAt(request.json(), "id").value_or(QString());
        }
        // The expected order is 11, 12, 13. Sending the record read ahead without looking again
        // would give 11, 13, 12.
        QCOMPARE(sent, ids);
        for (const QString& id : ids) {
            QCOMPARE(fixture.record(SyncResourceType::task, id)->syncStatus, SyncStatus::synced);
            // Checking the bodies one by one catches a push that sends a record with the row read
            // for another.
            fixture.expectCloudHolds(FakeCloudResources::task, id, taskCreateBody(sampleTask(id)));
        }
    }

    void aPushOutlivingItsStageLeavesTheRecord()
    {
        PushFixture fixture;
        fixture.change(SyncOperation::create, SyncResourceType::inboxItem, inboxId,
                       [&](SqlConnection& sql) { fixture.inboxItems.insert(sql, standaloneInboxItem(inboxId)); });
        const SyncRecord before = *fixture.record(SyncResourceType::inboxItem, inboxId);
        fixture.cloud.server().script("POST", "/v1/inbox",
                                      ScriptedAnswer::json(201, Json{{"version", 1}}).delayedBy(std::chrono::seconds(5)));
        // Starts the pass without waiting for it, so that the test can act while the request is
        // still out.
        Started<void> pass(fixture.sync.sync().syncNow());
        // The coordinator may go only after the server has the request. Resetting it earlier would
        // test a pass that had sent nothing.
        QTRY_COMPARE(fixture.cloud.server().count("POST", "/v1/inbox"), 1);

        fixture.sync.coordinator.reset();
        // Releases the delayed answer now that the coordinator is gone. The fake clock drives the
        // delay, so no real time passes.
        fixture.clock->advance(std::chrono::seconds(5));
        // The coroutine must still come to its end, even though the objects that started it no
        // longer exist.
        pass.result();
        // The 201 with version 1 is dropped: the record keeps its state from before the pass, with
        // the create still pending.
        QVERIFY(*fixture.record(SyncResourceType::inboxItem, inboxId) == before);
    }
};

// A Q_OBJECT class in a .cpp file needs its generated moc source included after the class, so the
// include below has to stay.
CORVADI_TEST(SyncPushTest)
#include "sync_push_test.moc"
