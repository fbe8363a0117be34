/*
 * Exercises the task repository over a real database together with the outbox, the project
 * progress and the change announcements. A test signs a user in through RepositoryFixture, runs an
 * operation with await and then compares the returned item, the raw rows, the outbox entries or
 * the stored progress. Failures are turned into texts by failureOf, so one comparison checks both
 * the kind and the message. Many tests lean on the fixture's clock, which moves only when a test
 * advances it, and on the difference between cloud users, whose changes are recorded for sync, and
 * local ones, whose changes are not.
 */
#include "core/id/uuid_v7.h"
#include "core/view_model/data_changes.h"
#include "features/planning/planning_fixture.h"
#include "features/planning/repository_fixture.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/tasks/model/task_data_kind.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// These are texts as failureOf gives them: the kind of error first, then for an argument error the
// argument's name, then the message.
const QString noUser = QStringLiteral("state|A current user is required for business data access.");
const QString blankTitle = QStringLiteral("argument|title|Task title cannot be empty");
const QString notOwned = QStringLiteral("state|Task does not exist for this user.");
const QString milestoneElsewhere = QStringLiteral("state|Milestone does not belong to the selected project.");
const QString contentElsewhere = QStringLiteral("state|Content does not belong to the selected project.");

// Projects A and B of the signed-in user, milestone "mA" of A, content items "cA" (of A) and
// "cNone" (without project), and a project, milestone and content item of another user; names
// map to their ids.
struct LinkWorld {
    // The other user's records are made first, so the constructor ends with the default user
    // signed in and the tests go on as the owner of A and B.
    explicit LinkWorld(RepositoryFixture& fixture)
    {
        fixture.signIn(RepositoryFixture::localUserId);
        const Project theirs = fixture.newProject();
        ids[QStringLiteral("their project")] = theirs.id;
        ids[QStringLiteral("their milestone")] = fixture.newMilestone(theirs.id).id;
        fixture.signIn();
        ids[QStringLiteral("A")] = fixture.newProject(QStringLiteral("A")).id;
        ids[QStringLiteral("B")] = fixture.newProject(QStringLiteral("B")).id;
        ids[QStringLiteral("mA")] = fixture.newMilestone(ids[QStringLiteral("A")]).id;
        const QString projectA = ids[QStringLiteral("A")];
        // The content ids are the names themselves, so they need no entry in ids.
        writeNow(*fixture.database, [projectA](SqlConnection& sql) {
            insertContent(sql, QStringLiteral("cA"), SyncFixture::userId, projectA);
            insertContent(sql, QStringLiteral("cNone"), SyncFixture::userId);
            insertContent(sql, QStringLiteral("their content"), RepositoryFixture::localUserId);
        });
    }

    // None for an empty name; an unknown name stands for itself.
    std::optional<QString> id(const QString& name) const
    {
        if (name.isEmpty()) {
            return std::nullopt;
        }
        // This fallback serves two cases: content names, which are their own ids, and names such
        // as gone, which stand for a record that does not exist.
        return ids.value(name, name);
    }

    // The reverse of id(): an id without an entry comes back unchanged, and no id gives an empty
    // string. It relies on no two names sharing an id.
    QString nameOf(const std::optional<QString>& id) const { return id ? ids.key(*id, *id) : QString(); }

    QHash<QString, QString> ids;
};

} // namespace

class TaskRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    // The outcome is either project= with the name of the resulting project or the text of the
    // failure. A milestone or content item fills in a missing project, and afterwards all given
    // links must agree on one. Records of another user fail with the same message as missing ones.
    void linksAreCheckedBeforeTheTitle_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("milestone");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("outcome");
        const QString title = QStringLiteral("Record");
        QTest::newRow("no links") << "" << "" << "" << title << "project=";
        QTest::newRow("milestone gives its project") << "" << "mA" << "" << title << "project=A";
        QTest::newRow("milestone of another project") << "B" << "mA" << "" << title << milestoneElsewhere;
        QTest::newRow("bad link before blank title") << "B" << "mA" << "" << " " << milestoneElsewhere;
        QTest::newRow("content gives its project") << "" << "" << "cA" << title << "project=A";
        QTest::newRow("content without project, task without") << "" << "" << "cNone" << title << "project=";
        QTest::newRow("content without project, task with") << "A" << "" << "cNone" << title << contentElsewhere;
        QTest::newRow("content of another project") << "B" << "" << "cA" << title << contentElsewhere;
        // The milestone first makes A the task's project, and cNone has no project, so the two
        // clash although the input itself names no project.
        QTest::newRow("milestone's project against content") << "" << "mA" << "cNone" << title << contentElsewhere;
        QTest::newRow("all three agree") << "A" << "mA" << "cA" << title << "project=A";
        QTest::newRow("unknown milestone") << "" << "gone" << "" << title
                                           << "state|Milestone does not exist for this user.";
        QTest::newRow("their milestone") << "" << "their milestone" << "" << title
                                         << "state|Milestone does not exist for this user.";
        QTest::newRow("their content") << "" << "" << "their content" << title
                                       << "state|Content item does not exist for this user.";
        QTest::newRow("their project") << "their project" << "" << "" << title
                                       << "state|Project does not exist for this user.";
        QTest::newRow("blank title") << "A" << "" << "" << " \n" << blankTitle;
    }

    void linksAreCheckedBeforeTheTitle()
    {
        QFETCH(QString, project);
        QFETCH(QString, milestone);
        QFETCH(QString, content);
        QFETCH(QString, title);
        QFETCH(QString, outcome);
        RepositoryFixture fixture;
        const LinkWorld world(fixture);
        const TaskCreateInput input = taskInput(title, world.id(project), world.id(milestone), world.id(content));
        QString result;
        try {
            result = QStringLiteral("project=") + world.nameOf(await(fixture.tasks.create(input)).projectId);
        } catch (...) {
            // Rethrows the exception being handled so that failureOf can describe it. A bare throw
            // works only while a handler is active, so this must stay inside the catch block.
            result = failureOf([] { throw; });
        }
        QCOMPARE(result, outcome);
        // Every refused input must leave the table empty, and every accepted one must add exactly
        // one row.
        QCOMPARE(fixture.rows("SELECT count(*) FROM tasks"), QStringList{outcome.startsWith(u"project=") ? "1" : "0"});
    }

    void createNormalisesAndRecords_data()
    {
        addUserKindRows();
    }

    void createNormalisesAndRecords()
    {
        QFETCH(QString, userId);
        QFETCH(bool, cloud);
        RepositoryFixture fixture;
        fixture.signIn(userId);
        // Blanks around the title are to be cut, and notes made only of blanks are to become null.
        TaskCreateInput input = taskInput(QStringLiteral("  Record the intro "));
        input.notes = QStringLiteral("   ");
        const TaskItem created = await(fixture.tasks.create(input));
        QCOMPARE(created.title, QStringLiteral("Record the intro"));
        QCOMPARE(created.notes, std::nullopt);
        QCOMPARE(created.scheduledDate, QDate(2025, 3, 1));
        QCOMPARE(created.priority, TaskPriority::high);
        QVERIFY(!created.isCompleted);
        QCOMPARE(created.completedAt, std::nullopt);
        QCOMPARE(created.createdAt, fixture.clock->now());
        QCOMPARE(created.updatedAt, fixture.clock->now());
        // The kind of user decides the id: a cloud user's task gets a version 7 UUID, a local one
        // gets the local-task- prefix.
        QCOMPARE(isUuidV7(created.id), cloud);
        QCOMPARE(created.id.startsWith(QStringLiteral("local-task-")), !cloud);
        const QStringList recorded{QStringLiteral("task|%1|create|pending").arg(created.id)};
        QCOMPARE(fixture.outbox(), cloud ? recorded : QStringList());

        input.notes = QStringLiteral(" two takes ");
        const TaskItem updated = await(fixture.tasks.update(created.id, input));
        QCOMPARE(updated.notes, QStringLiteral("two takes"));
        // value(0) gives a default item if the list is empty, so a missing task fails the
        // comparison instead of reading out of range.
        const TaskItem stored = await(fixture.tasks.getAll()).value(0);
        QCOMPARE(textOf(stored).section(u'|', 0, 9), textOf(updated).section(u'|', 0, 9));
        // The create is still pending, so the edit adds no second entry and does not turn it into
        // an update.
        QCOMPARE(fixture.outbox(), cloud ? recorded : QStringList());
        await(fixture.tasks.remove(created.id));
        // The delete replaces the pending create; there is still one entry for the task, not two.
        const QStringList removed{QStringLiteral("task|%1|delete|pending").arg(created.id)};
        QCOMPARE(fixture.outbox(), cloud ? removed : QStringList());
        // A cloud task stays in the table as a tombstone after its removal, while a local one is
        // gone at once. Neither is listed any more.
        QCOMPARE(fixture.rows("SELECT count(*) FROM tasks"), QStringList{cloud ? "1" : "0"});
        QCOMPARE(await(fixture.tasks.getAll()).size(), 0);
    }

    void completionKeepsTheFirstTime()
    {
        RepositoryFixture fixture;
        const TaskItem task = fixture.newTask();
        // Moves the clock off the creation time, so that the completion time cannot be confused
        // with it.
        fixture.clock->advance(1min);
        const Instant firstTime = fixture.clock->now();
        QCOMPARE(await(fixture.tasks.setCompleted(task.id, true)).completedAt, firstTime);
        fixture.clock->advance(1min);
        // Completing a finished task again keeps the first completion time but still moves
        // updatedAt forward.
        const TaskItem again = await(fixture.tasks.setCompleted(task.id, true));
        // As stored: whole seconds.
        QCOMPARE(again.completedAt, Instant(std::chrono::floor<std::chrono::seconds>(firstTime)));
        QCOMPARE(again.updatedAt, fixture.clock->now());
        // An edit leaves the completion alone.
        QVERIFY(await(fixture.tasks.update(task.id, taskInput(QStringLiteral("Edit")))).isCompleted);
        // Reopening clears the completion time as well, so an open task never carries one; the
        // stored row below shows NULL.
        const TaskItem reopened = await(fixture.tasks.setCompleted(task.id, false));
        QVERIFY(!reopened.isCompleted);
        QCOMPARE(reopened.completedAt, std::nullopt);
        QCOMPARE(fixture.rows("SELECT is_completed, completed_at FROM tasks"), QStringList{QStringLiteral("0|NULL")});
    }

    void progressFollowsEveryChange()
    {
        RepositoryFixture fixture;
        fixture.signIn(RepositoryFixture::localUserId);
        const QString a = fixture.newProject(QStringLiteral("A")).id;
        const QString b = fixture.newProject(QStringLiteral("B")).id;
        const TaskItem moving = fixture.newTask(a);
        fixture.newTask(a);
        fixture.newTask(a);
        fixture.newTask(b);
        await(fixture.tasks.setCompleted(moving.id, true));
        // One of A's three tasks is done, which is 33 percent with the fraction cut off.
        QCOMPARE(fixture.storedProgress(a), 33);
        QCOMPARE(fixture.storedProgress(b), 0);

        // Moving a task changes both projects.
        await(fixture.tasks.update(moving.id, taskInput(QStringLiteral("Moved"), b)));
        // The finished task has left A with two open ones, 0 of 2, and joined B's open one, 1 of
        // 2, which is 50.
        QCOMPARE(fixture.storedProgress(a), 0);
        QCOMPARE(fixture.storedProgress(b), 50);

        // Without milestones and tasks a project keeps what it had.
        const QString c = fixture.newProject(QStringLiteral("C")).id;
        const TaskItem only = fixture.newTask(c);
        await(fixture.tasks.setCompleted(only.id, true));
        QCOMPARE(fixture.storedProgress(c), 100);
        await(fixture.tasks.remove(only.id));
        // Removing the only task must not reset the progress to 0.
        QCOMPARE(fixture.storedProgress(c), 100);
    }

    void aFailureInsideTheTransactionLeavesNoTrace()
    {
        RepositoryFixture fixture;
        const QString project = fixture.newProject().id;
        const TaskItem task = fixture.newTask(project);
        // 7 is a value that recalculation cannot give here: one task is either open, giving 0, or
        // done, giving 100. If it is still 7 at the end, no progress update was committed.
        fixture.execute(QStringLiteral("UPDATE projects SET progress = 7"));
        // Comes after the project and the task are made, as those changes need a working outbox.
        // From here on a change fails when it writes its outbox entry, and its other writes must
        // be rolled back with it.
        fixture.failOutboxWrites();
        QSignalSpy announced(&fixture.changes, &DataChanges::changed);
        QVERIFY_THROWS_EXCEPTION(std::exception, await(fixture.tasks.create(taskInput(u"New"_s, project))));
        QVERIFY_THROWS_EXCEPTION(std::exception, await(fixture.tasks.update(task.id, taskInput(u"Edit"_s))));
        QVERIFY_THROWS_EXCEPTION(std::exception, await(fixture.tasks.setCompleted(task.id, true)));
        QVERIFY_THROWS_EXCEPTION(std::exception, await(fixture.tasks.remove(task.id)));
        QCOMPARE(fixture.rows("SELECT id, title, project_id, is_completed FROM tasks"),
                 QStringList{QStringLiteral("%1|Record|%2|0").arg(task.id, project)});
        QCOMPARE(fixture.storedProgress(project), 7);
        // Announcements belong to committed changes only, so four failed ones give none.
        QCOMPARE(announced.count(), 0);
    }

    void everyCommittedChangeAnnouncesTasksAndProjects_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("remoteSync");
        // Five changes, each with and without remote sync, make ten rows with names such as
        // create, remote sync.
        for (const bool remoteSync : {true, false}) {
            const char* sync = remoteSync ? "remote sync" : "local only";
            for (const char* change : {"create", "createMany", "update", "setCompleted", "remove"}) {
                QTest::addRow("%s, %s", change, sync) << QString::fromLatin1(change) << remoteSync;
            }
        }
    }

    // Once its job has committed and before the sync pass it starts, a change announces tasks and
    // the projects whose progress it recalculates.
    void everyCommittedChangeAnnouncesTasksAndProjects()
    {
        QFETCH(QString, change);
        QFETCH(bool, remoteSync);
        RepositoryFixture fixture(remoteSync);
        const TaskItem task = fixture.newTask(fixture.newProject().id);
        // Pushes what the setup left pending, so that the count taken next is a baseline for the
        // tested change alone.
        await(fixture.sync().syncNow());
        const qsizetype pushesBefore = fixture.push->pushed.size();
        QList<DataKinds> announced;
        QObject::connect(&fixture.changes, &DataChanges::changed, [&](const DataKinds& kinds) {
            announced << kinds;
            // Runs at the moment of the announcement, when nothing of this change may have been
            // pushed yet. A failed QCOMPARE returns only from the lambda, but it still marks the
            // test as failed.
            QCOMPARE(fixture.push->pushed.size(), pushesBefore);
        });

        if (change == u"create") {
            await(fixture.tasks.create(taskInput(u"Cut"_s)));
        } else if (change == u"createMany") {
            await(fixture.tasks.createMany({taskInput(u"Cut"_s), taskInput(u"Grade"_s)}));
        } else if (change == u"update") {
            await(fixture.tasks.update(task.id, taskInput(u"Edit"_s)));
        } else if (change == u"setCompleted") {
            await(fixture.tasks.setCompleted(task.id, true));
        } else {
            await(fixture.tasks.remove(task.id));
        }
        // Exactly one announcement, also for the batch of two. The new tasks have no project here,
        // and projects are announced all the same.
        QCOMPARE(announced, (QList<DataKinds>{{taskDataKind, projectDataKind}}));
        await(fixture.sync().syncNow());
        // With remote sync the pass pushes something new; without it the count stays where it was.
        QCOMPARE(fixture.push->pushed.size() > pushesBefore, remoteSync);
    }

    // The wiring list tears the sync coordinator down before it closes the database. A change
    // queued behind a slow job then runs with the coordinator gone: it records its outbox entry
    // through its own copy of the outbox and commits before the close returns, and its coroutine,
    // resumed afterwards, leaves the coordinator alone.
    void aChangeQueuedAtTeardownCommitsWithoutTheCoordinator()
    {
        RepositoryFixture fixture;
        // Occupies the database first, so that the create started on the next line has to wait
        // behind it.
        Started<QStringList> busy(readTask(*fixture.database, countSlowly));
        Started<TaskItem> creating(fixture.tasks.create(taskInput(u"Cut"_s)));
        // The coordinator goes before the database is closed, which is the order of a real
        // teardown.
        fixture.coordinator.reset();
        fixture.database->close();
        // The job has been run by the time close returns, but the coroutine that waits for it has
        // not been resumed yet.
        QVERIFY(!creating.done());

        // Reads the database file itself, since the fixture's database is closed. The join finds a
        // row only if the task and its sync record were both committed.
        QCOMPARE(firstValueOnFile(fixture.folder.filePath(),
                                  u"SELECT t.title || '|' || s.pending_operation || '|' || s.sync_status "
                                  "FROM tasks t JOIN sync_records s ON s.resource_id = t.id"_s),
                 u"Cut|create|pending"_s);
        // Asking for the result lets the coroutine finish, now without a coordinator.
        QCOMPARE(creating.result().title, u"Cut"_s);
        QCOMPARE(busy.result(), QStringList{u"1000000"_s});
    }

    void createManyIsAllOrNothing_data()
    {
        addUserKindRows();
    }

    void createManyIsAllOrNothing()
    {
        QFETCH(QString, userId);
        QFETCH(bool, cloud);
        RepositoryFixture fixture;
        fixture.signIn(userId);
        const QString a = fixture.newProject(QStringLiteral("A")).id;
        const QString b = fixture.newProject(QStringLiteral("B")).id;
        // A starting value that differs from the expected 0, so the progress checks at the end
        // show that both projects were recalculated.
        fixture.execute(QStringLiteral("UPDATE projects SET progress = 7"));
        // Only the third title is blank, so the two valid inputs before it show whether a part of
        // the batch could slip through.
        QList<TaskCreateInput> inputs{taskInput(u"One"_s, a), taskInput(u"Two"_s, b), taskInput(u" "_s, a)};
        QCOMPARE(failureOf([&] { await(fixture.tasks.createMany(inputs)); }), blankTitle);
        QCOMPARE(fixture.rows("SELECT count(*) FROM tasks"), QStringList{u"0"_s});

        inputs[2].title = u"Three"_s;
        const QList<TaskItem> created = await(fixture.tasks.createMany(inputs));
        QCOMPARE(created.size(), 3);
        // Local ids are built from the creation time in microseconds, and the clock stands still
        // during the batch.
        const QString micros = QString::number(instant::toMicroseconds(fixture.clock->now()));
        for (int index = 0; index < 3; ++index) {
            QCOMPARE(created[index].title, inputs[index].title);
            QCOMPARE(created[index].createdAt, fixture.clock->now());
            QCOMPARE(isUuidV7(created[index].id), cloud);
            if (!cloud) {
                // All three tasks share one creation time, so the position in the batch is what
                // keeps their ids apart.
                QCOMPARE(created[index].id, QStringLiteral("local-task-%1-%2").arg(micros).arg(index));
            }
        }
        const QStringList ids = idsOf(created);
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 3);
        QCOMPARE(idsOf(await(fixture.tasks.getAll())).size(), 3);
        QCOMPARE(fixture.storedProgress(a), 0);
        QCOMPARE(fixture.storedProgress(b), 0);
        // Two projects and three tasks make five pending creates for a cloud user. A refused batch
        // that had left entries behind would raise the count.
        QCOMPARE(fixture.outbox().filter(u"|create|pending"_s).size(), cloud ? 5 : 0);
    }

    void createManyOfNothingNeedsNoUser()
    {
        RepositoryFixture fixture;
        fixture.signOut();
        // An empty batch is answered before the user is looked up; with a single input the missing
        // user is an error again.
        QCOMPARE(await(fixture.tasks.createMany({})).size(), 0);
        QCOMPARE(failureOf([&] { await(fixture.tasks.createMany({taskInput(u"One"_s)})); }), noUser);
    }

    void aFailingBatchStoresNone()
    {
        RepositoryFixture fixture;
        // The inputs themselves are valid, so here the batch fails while it is being written, not
        // when it is checked.
        fixture.failOutboxWrites();
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 await(fixture.tasks.createMany({taskInput(u"One"_s), taskInput(u"Two"_s)})));
        QCOMPARE(fixture.rows("SELECT count(*) FROM tasks"), QStringList{u"0"_s});
    }

    void aCloudDeleteHidesTheTaskFromEveryList()
    {
        RepositoryFixture fixture;
        const LinkWorld world(fixture);
        // Dereferencing is fine because id() gives null only for an empty name.
        const QString projectA = *world.id(u"A"_s);
        const TaskItem kept = fixture.newTask(projectA, std::nullopt, u"cA"_s);
        const TaskItem deleted = fixture.newTask(projectA, std::nullopt, u"cA"_s);
        await(fixture.tasks.setCompleted(deleted.id, true));
        // One of the two tasks is done, yet the value is 0 and not 50. Unlike the projects in
        // progressFollowsEveryChange, A has a milestone.
        QCOMPARE(fixture.storedProgress(projectA), 0);
        await(fixture.tasks.remove(deleted.id));
        const QStringList visible{kept.id};
        QCOMPARE(idsOf(await(fixture.tasks.getAll())), visible);
        QCOMPARE(idsOf(await(fixture.tasks.getForDate(QDate(2025, 3, 1)))), visible);
        QCOMPARE(idsOf(await(fixture.tasks.getForProject(projectA))), visible);
        QCOMPARE(idsOf(await(fixture.tasks.getForContent(u"cA"_s))), visible);
        // The tombstone still counts until the sync engine has deleted it.
        QCOMPARE(fixture.rows("SELECT count(*) FROM tasks"), QStringList{u"2"_s});
        QCOMPARE(fixture.storedProgress(projectA), 0);
    }

    void readsKeepTheirDayAndOrder()
    {
        RepositoryFixture fixture;
        const QString project = fixture.newProject().id;
        TaskCreateInput later = taskInput(u"Later"_s, project);
        later.scheduledDate = QDate(2025, 3, 2);
        const TaskItem second = await(fixture.tasks.create(later));
        // Stored times are whole seconds, so the clock must move by at least one for the two
        // creation times to differ in the database.
        fixture.clock->advance(1s);
        const TaskItem first = fixture.newTask(project);
        QCOMPARE(idsOf(await(fixture.tasks.getForDate(QDate(2025, 3, 1)))), QStringList{first.id});
        QCOMPARE(idsOf(await(fixture.tasks.getForDate(QDate(2025, 3, 2)))), QStringList{second.id});
        // The project list goes by scheduled day, 1 March before 2 March, although the task of 2
        // March was created first.
        QCOMPARE(idsOf(await(fixture.tasks.getForProject(project))), QStringList({first.id, second.id}));
        // The full list goes by creation time, so the same two tasks come out the other way round.
        QCOMPARE(idsOf(await(fixture.tasks.getAll())), QStringList({second.id, first.id}));
        // The column holds midnight UTC of the day in seconds, whatever the time zone of the
        // machine.
        QCOMPARE(fixture.rows("SELECT scheduled_date FROM tasks WHERE title = 'Later'"),
                 QStringList{QString::number(QDateTime(QDate(2025, 3, 2), QTime(0, 0), Qt::UTC).toSecsSinceEpoch())});
    }

    void lookupsFailForRecordsThatAreNotTheUsers()
    {
        RepositoryFixture fixture;
        const LinkWorld world(fixture);
        fixture.signIn(RepositoryFixture::localUserId);
        const TaskItem theirs = fixture.newTask();
        fixture.signIn();
        QCOMPARE(failureOf([&] { await(fixture.tasks.update(theirs.id, taskInput(u"x"_s))); }), notOwned);
        QCOMPARE(failureOf([&] { await(fixture.tasks.setCompleted(theirs.id, true)); }), notOwned);
        QCOMPARE(failureOf([&] { await(fixture.tasks.remove(theirs.id)); }), notOwned);
        // A foreign project or content item is an error here, not an empty list, and its message
        // is the same as for a record that does not exist.
        QCOMPARE(failureOf([&] { await(fixture.tasks.getForProject(*world.id(u"their project"_s))); }),
                 QStringLiteral("state|Project does not exist for this user."));
        QCOMPARE(failureOf([&] { await(fixture.tasks.getForContent(u"their content"_s)); }),
                 QStringLiteral("state|Content item does not exist for this user."));
        // An update's links are checked like a create's, before its title.
        const TaskItem mine = fixture.newTask();
        // Both faults at once: mA belongs to A, not B, and the title is blank. The milestone
        // failure shows which is checked first.
        const TaskCreateInput misplaced = taskInput(u" "_s, world.id(u"B"_s), world.id(u"mA"_s));
        QCOMPARE(failureOf([&] { await(fixture.tasks.update(mine.id, misplaced)); }), milestoneElsewhere);
    }

    void everyOperationNeedsAUser()
    {
        RepositoryFixture fixture;
        // Made while a user is still signed in, so that the operations below get the id of a real
        // task and can fail only for want of a user.
        const TaskItem task = fixture.newTask();
        fixture.signOut();
        // The lambdas hold the fixture and the task by reference and must run within this test.
        // Each has to fail with the same message, whether it reads or changes.
        const QList<std::function<void()>> operations{
            [&] { await(fixture.tasks.getAll()); },
            [&] { await(fixture.tasks.getForDate(QDate(2025, 3, 1))); },
            [&] { await(fixture.tasks.getForContent(u"cA"_s)); },
            [&] { await(fixture.tasks.getForProject(u"A"_s)); },
            [&] { await(fixture.tasks.create(taskInput(u"x"_s))); },
            [&] { await(fixture.tasks.update(task.id, taskInput(u"x"_s))); },
            [&] { await(fixture.tasks.setCompleted(task.id, true)); },
            [&] { await(fixture.tasks.remove(task.id)); },
        };
        for (const auto& operation : operations) {
            QCOMPARE(failureOf(operation), noUser);
        }
    }
};

CORVADI_TEST(TaskRepositoryTest)

#include "task_repository_test.moc"
