/*
 * Runs project create, update, delete and read calls against a fixture database and checks what
 * they leave behind. A call is judged by its returned value or failure text, by the rows in the
 * tables and by the outbox, where changes to cloud projects wait for the push. The user signed in
 * at creation decides the path: a cloud project gets a version 7 UUID and outbox records, a local
 * one a prefixed id and no records. Each test builds its own fixture, so no rows carry over, and a
 * test that needs another user signs in before it creates anything.
 */
#include "core/id/uuid_v7.h"
#include "core/view_model/data_changes.h"
#include "features/content/model/content_data_kinds.h"
#include "features/planning/planning_fixture.h"
#include "features/planning/repository_fixture.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/tasks/model/task_data_kind.h"
#include "support/test_runner.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// These texts are compared whole with the result of failureOf, so the kind of error, the argument
// name and the exact wording are all fixed here. Rewording a message in the repository means
// changing it here as well.
const QString noUser = QStringLiteral("state|A current user is required for business data access.");
const QString blankName = QStringLiteral("argument|name|Project name cannot be empty");
const QString datesReversed = QStringLiteral("argument|targetDate|Target date cannot be before start date.");
const QString notOwned = QStringLiteral("state|Project does not exist for this user.");
const QString gone = QStringLiteral("state|Project no longer exists.");
const QString hasMilestones = QStringLiteral("state|Project cannot be deleted while it has milestones.");
// The third group starts with 7 and the fourth with 8, the layout of a version 7 UUID, so changes
// to a project stored under this id are recorded in the outbox like those of a created cloud
// project.
const QString cloudProjectId = QStringLiteral("0195e4c2-1b0a-7000-8000-0000000000a1");

// An empty name is allowed here on purpose: together with reversed dates it breaks two rules at
// once, and the failure that comes back shows which check runs first.
ProjectFields datedFields(const QString& name, QDate start, QDate target)
{
    return {.name = name, .startDate = start, .targetDate = target};
}

// A project row of the signed-in cloud user that has no outbox record yet, progress 40.
Project storedProject(RepositoryFixture& fixture, const QString& id, const QString& userId = SyncFixture::userId)
{
    const Project project = sampleProject(id, userId);
    // Inserts through the data source because the repository's create would add an outbox record
    // and set progress to 0. The returned project is the value that was inserted, not a row read
    // back.
    writeNow(*fixture.database, [project](SqlConnection& sql) { DriftProjectDataSource().insert(sql, project); });
    return project;
}

} // namespace

// Lets ProjectFields travel through the QVariant-based columns of addColumn and QFETCH. The macro
// has to stand at global scope, so it comes after the anonymous namespace.
Q_DECLARE_METATYPE(ProjectFields)

class ProjectRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    // Start and target are the same day here, which is accepted: only a target before the start is
    // refused.
    void createNormalisesItsInput()
    {
        RepositoryFixture fixture;
        const Project created = await(fixture.projects.create({
            .name = QStringLiteral("  Spring  "),
            .description = QStringLiteral("   "),
            .status = ProjectStatus::planned,
            .startDate = QDate(2025, 3, 1),
            .targetDate = QDate(2025, 3, 1),
            .tags = {QStringLiteral("a"), QStringLiteral(" a "), QString(), QStringLiteral("b"), QStringLiteral("A")},
        }));
        QCOMPARE(created.name, QStringLiteral("Spring"));
        QCOMPARE(created.description, std::nullopt);
        // Tags are trimmed, empty ones dropped and repeats removed with the first position kept. "
        // a " becomes "a" and is a repeat, the empty string goes, and "A" stays because the
        // comparison is case-sensitive, so five inputs give a, b, A.
        QCOMPARE(created.tags, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("A")}));
        QCOMPARE(created.progress, 0);
        QCOMPARE(created.createdAt, fixture.clock->now());
        QCOMPARE(created.updatedAt, fixture.clock->now());
        const std::optional<Project> stored = await(fixture.projects.getById(created.id));
        QVERIFY(stored);
        // Sections 0 to 8 are the first nine fields between the bars; anything textOf prints after
        // them is left out of the comparison.
        QCOMPARE(textOf(*stored).section(u'|', 0, 8), textOf(created).section(u'|', 0, 8));
    }

    void createRefusesBeforeWriting_data()
    {
        QTest::addColumn<ProjectFields>("fields");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("failure");
        const QDate day(2025, 3, 2);
        QTest::newRow("blank name") << ProjectFields{.name = QStringLiteral(" \t ")} << true << blankName;
        QTest::newRow("target a day before start")
            << datedFields(QStringLiteral("Spring"), day, day.addDays(-1)) << true << datesReversed;
        // Both the name and the dates are wrong here, and the date failure wins.
        QTest::newRow("dates before the name") << datedFields(QString(), day, day.addDays(-1)) << true << datesReversed;
        // Name, dates and user are all wrong, and the dates still win. For create the date check
        // therefore comes before the user check, the reverse of update, which looks at ownership
        // first.
        QTest::newRow("dates before the user")
            << datedFields(QString(), day, day.addDays(-1)) << false << datesReversed;
        QTest::newRow("no user") << ProjectFields{.name = QStringLiteral("Spring")} << false << noUser;
    }

    void createRefusesBeforeWriting()
    {
        QFETCH(ProjectFields, fields);
        QFETCH(bool, signedIn);
        QFETCH(QString, failure);
        RepositoryFixture fixture;
        if (!signedIn) {
            fixture.signOut();
        }
        QCOMPARE(failureOf([&] { await(fixture.projects.create(fields)); }), failure);
        // The failure text alone would not show when the refusal happened; the empty table and
        // outbox prove that nothing was written before it.
        QCOMPARE(fixture.rows("SELECT id FROM projects"), QStringList());
        QCOMPARE(fixture.outbox(), QStringList());
    }

    void changesAreRecordedOnlyForCloudIds_data()
    {
        // Supplies the userId and cloud columns that the test fetches by name.
        addUserKindRows();
    }

    void changesAreRecordedOnlyForCloudIds()
    {
        QFETCH(QString, userId);
        QFETCH(bool, cloud);
        RepositoryFixture fixture;
        fixture.signIn(userId);
        const Project created = fixture.newProject();
        QCOMPARE(isUuidV7(created.id), cloud);
        QCOMPARE(created.id.startsWith(QStringLiteral("local-project-")), !cloud);
        // An outbox record reads as kind, entity id, operation and state. One such line per
        // project is expected, whatever number of changes follow.
        const QStringList recorded{QStringLiteral("project|%1|create|pending").arg(created.id)};
        QCOMPARE(fixture.outbox(), cloud ? recorded : QStringList());
        // A recorded change starts a pass at once.
        QTRY_COMPARE(fixture.push->pushed, cloud ? QStringList{created.id} : QStringList());

        await(fixture.projects.update(created.id, {.name = QStringLiteral("Summer")}));
        // The project's create is still pending, so the update adds no second record and the
        // create record stays as it was.
        QCOMPARE(fixture.outbox(), cloud ? recorded : QStringList());
        await(fixture.projects.remove(created.id));
        // The delete takes the place of the pending create: the outbox again holds one record for
        // the project, now with the delete operation.
        const QStringList removed{QStringLiteral("project|%1|delete|pending").arg(created.id)};
        QCOMPARE(fixture.outbox(), cloud ? removed : QStringList());
        // A cloud delete leaves the row in the table, while a local delete removes it at once.
        QCOMPARE(fixture.rows("SELECT id FROM projects"), cloud ? QStringList{created.id} : QStringList());
    }

    void updateKeepsProgressAndCreationTime()
    {
        RepositoryFixture fixture;
        // The stored project has progress 40 and no outbox record. ProjectFields is given no
        // progress below, so the 40 has to survive from the stored row.
        const Project stored = storedProject(fixture, cloudProjectId);
        const Project updated = await(fixture.projects.update(
            stored.id, {.name = QStringLiteral(" Autumn "), .status = ProjectStatus::completed}));
        QCOMPARE(updated.name, QStringLiteral("Autumn"));
        QCOMPARE(updated.progress, 40);
        QCOMPARE(updated.createdAt, stored.createdAt);
        QCOMPARE(updated.updatedAt, fixture.clock->now());
        QCOMPARE(fixture.storedProgress(stored.id), 40);
        // Dividing the duration since the epoch by 1s gives a plain count of whole seconds, the
        // form in which created_at is stored.
        QCOMPARE(fixture.rows("SELECT name, status, created_at FROM projects"),
                 QStringList{QStringLiteral("Autumn|completed|%1").arg(stored.createdAt.time_since_epoch() / 1s)});
        // With no create pending for this project, the change gets an update record of its own,
        // unlike an update that follows an unsent create.
        QCOMPARE(fixture.outbox(), QStringList{QStringLiteral("project|%1|update|pending").arg(stored.id)});
    }

    void updateRefusesBeforeWriting_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<ProjectFields>("fields");
        QTest::addColumn<QString>("failure");
        const QDate day(2025, 3, 2);
        QTest::newRow("other user's project") << QStringLiteral("theirs") << ProjectFields{.name = QStringLiteral("x")}
                                              << notOwned;
        // The rows together fix the order of checks in update: ownership, then dates, then name.
        // Each row that breaks two rules expects the failure of the earlier one.
        QTest::newRow("ownership before dates")
            << QStringLiteral("theirs") << datedFields(QString(), day, day.addDays(-1)) << notOwned;
        QTest::newRow("dates before the name") << cloudProjectId << datedFields(QString(), day, day.addDays(-1))
                                               << datesReversed;
        QTest::newRow("blank name") << cloudProjectId << ProjectFields{} << blankName;
    }

    void updateRefusesBeforeWriting()
    {
        QFETCH(QString, id);
        QFETCH(ProjectFields, fields);
        QFETCH(QString, failure);
        RepositoryFixture fixture;
        const Project mine = storedProject(fixture, cloudProjectId);
        // This project belongs to the local user while the cloud user is signed in, so updating it
        // must fail on ownership.
        storedProject(fixture, QStringLiteral("theirs"), RepositoryFixture::localUserId);
        QCOMPARE(failureOf([&] { await(fixture.projects.update(id, fields)); }), failure);
        // Both sample projects carry the same name, so grouping by name gives one line as long as
        // neither was renamed. A rename to "x" would give two.
        QCOMPARE(fixture.rows("SELECT name FROM projects GROUP BY name"), QStringList{mine.name});
        QCOMPARE(fixture.outbox(), QStringList());
    }

    void aFailingOutboxWriteLeavesNoTrace()
    {
        RepositoryFixture fixture;
        const Project stored = storedProject(fixture, cloudProjectId);
        // Called after the project is stored; from here on, every change that needs an outbox
        // record throws. Row change and record must share one transaction, or a change would
        // remain locally that is never pushed.
        fixture.failOutboxWrites();
        QVERIFY_THROWS_EXCEPTION(std::exception, await(fixture.projects.create({.name = QStringLiteral("New")})));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 await(fixture.projects.update(stored.id, {.name = QStringLiteral("Renamed")})));
        QVERIFY_THROWS_EXCEPTION(std::exception, await(fixture.projects.remove(stored.id)));
        // One row under its old name shows that the create and the rename were both rolled back.
        QCOMPARE(fixture.rows("SELECT id, name FROM projects"), QStringList{stored.id + u'|' + stored.name});
        // The row query cannot reveal a leftover delete, because a cloud delete keeps the row.
        // That the project can still be read shows that the delete was undone too.
        QVERIFY(await(fixture.projects.getById(stored.id)));
    }

    void aCloudDeleteHidesTheProjectAndKeepsItsRows()
    {
        RepositoryFixture fixture;
        const Project kept = fixture.newProject(QStringLiteral("Kept"));
        const Project deleted = fixture.newProject(QStringLiteral("Deleted"));
        const TaskItem task = fixture.newTask(deleted.id);
        await(fixture.projects.remove(deleted.id));
        QCOMPARE(idsOf(await(fixture.projects.getAll())), QStringList{kept.id});
        QVERIFY(!await(fixture.projects.getById(deleted.id)));
        // The task keeps its link to the hidden project; a local delete would set it to NULL.
        QCOMPARE(fixture.rows("SELECT project_id FROM tasks"), QStringList{deleted.id});
        QCOMPARE(fixture.rows("SELECT count(*) FROM projects"), QStringList{QStringLiteral("2")});
        // Hidden for everyone, even without a user.
        fixture.signOut();
        // For a deleted project the answer is empty even when signed out, whereas the kept project
        // below fails for lack of a user. The deletion is therefore looked at before the user.
        QVERIFY(!await(fixture.projects.getById(deleted.id)));
        QCOMPARE(failureOf([&] { await(fixture.projects.getById(kept.id)); }), noUser);
        QCOMPARE(failureOf([&] { await(fixture.projects.getAll()); }), noUser);
        QCOMPARE(failureOf([&] { await(fixture.projects.remove(kept.id)); }), noUser);
    }

    void deleteIsRefusedWhileMilestonesRemain_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::newRow("cloud project") << SyncFixture::userId;
        QTest::newRow("local project") << RepositoryFixture::localUserId;
    }

    void deleteIsRefusedWhileMilestonesRemain()
    {
        QFETCH(QString, userId);
        RepositoryFixture fixture;
        fixture.signIn(userId);
        const Project project = fixture.newProject();
        const Milestone milestone = fixture.newMilestone(project.id);
        // Creating the project and milestone may already have filled the outbox, so the refused
        // delete is measured against this snapshot and not against an empty list.
        const QStringList outboxBefore = fixture.outbox();
        QCOMPARE(failureOf([&] { await(fixture.projects.remove(project.id)); }), hasMilestones);
        QCOMPARE(fixture.outbox(), outboxBefore);
        QCOMPARE(idsOf(await(fixture.projects.getAll())), QStringList{project.id});

        // A milestone whose own delete waits for the push no longer holds the project back.
        await(fixture.milestones.remove(milestone.id));
        await(fixture.projects.remove(project.id));
        QCOMPARE(idsOf(await(fixture.projects.getAll())), QStringList());
    }

    void aLocalDeleteIsImmediateAndKeepsTheTasks()
    {
        RepositoryFixture fixture;
        fixture.signIn(RepositoryFixture::localUserId);
        const Project project = fixture.newProject();
        const TaskItem task = fixture.newTask(project.id);
        await(fixture.projects.remove(project.id));
        QCOMPARE(fixture.rows("SELECT id FROM projects"), QStringList());
        // The foreign row survives with its project link cleared, so no task points to a project
        // that is gone.
        QCOMPARE(fixture.rows("SELECT id, project_id FROM tasks"), QStringList{task.id + QStringLiteral("|NULL")});
        QCOMPARE(fixture.outbox(), QStringList());
        QCOMPARE(fixture.push->pushed, QStringList());
    }

    void deletingAMissingProjectFails_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("cloud id") << cloudProjectId;
        QTest::newRow("local id") << QStringLiteral("local-project-1");
    }

    void deletingAMissingProjectFails()
    {
        QFETCH(QString, id);
        RepositoryFixture fixture;
        // A row with the requested id does exist, but it belongs to the local user while the cloud
        // user is signed in. Delete reports another user's project as gone, where update reports
        // it as not owned, and both forms of id give the same answer.
        storedProject(fixture, id, RepositoryFixture::localUserId);
        QCOMPARE(failureOf([&] { await(fixture.projects.remove(id)); }), gone);
        QCOMPARE(fixture.rows("SELECT count(*) FROM projects"), QStringList{QStringLiteral("1")});
        QCOMPARE(fixture.outbox(), QStringList());
    }

    void withoutRemoteSyncACloudDeleteRecordsNothing()
    {
        // With false the fixture runs without remote sync, so even the signed-in cloud user's
        // changes get no outbox record.
        RepositoryFixture fixture(false);
        const Project project = fixture.newProject();
        await(fixture.projects.remove(project.id));
        QCOMPARE(fixture.outbox(), QStringList());
        // The remove call returns without a failure, yet with no delete recorded the project is
        // still listed.
        QCOMPARE(idsOf(await(fixture.projects.getAll())), QStringList{project.id});
    }

    // Once committed, a change announces projects; a delete also the tasks and content items a
    // local delete unlinks. A refused change announces nothing.
    void committedChangesAnnounceWhatTheyChanged()
    {
        RepositoryFixture fixture;
        QList<DataKinds> announced;
        // Connected before the first create so that its announcement is captured as well.
        QObject::connect(&fixture.changes, &DataChanges::changed, [&](const DataKinds& kinds) { announced << kinds; });
        const Project project = fixture.newProject();
        await(fixture.projects.update(project.id, {.name = QStringLiteral("Autumn")}));
        // The target, 1 April, lies before the start, 2 April, so this update is refused and must
        // add no entry to the list.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 await(fixture.projects.update(project.id, datedFields(QStringLiteral("Autumn"),
                                                                                       QDate(2025, 4, 2),
                                                                                       QDate(2025, 4, 1)))));
        await(fixture.projects.remove(project.id));
        // Four calls give three entries, in call order. The extra parentheses keep the commas of
        // the braced list from splitting the macro's arguments.
        QCOMPARE(announced, (QList<DataKinds>{{projectDataKind},
                                              {projectDataKind},
                                              {projectDataKind, taskDataKind, contentDataKind}}));
    }

    void progressIsTheStoredValueWithMilestonesComputedNow()
    {
        RepositoryFixture fixture;
        const Project stored = storedProject(fixture, cloudProjectId);
        const ProjectProgressSnapshot snapshot = await(fixture.projects.getProgress(stored.id));
        QCOMPARE(snapshot.progress, 40);
        QVERIFY(!snapshot.hasMilestones);
        // No project with this id was stored in this test, so an unknown id gives the same failure
        // as another user's project.
        QCOMPARE(failureOf([&] { await(fixture.projects.getProgress(QStringLiteral("theirs"))); }), notOwned);
    }
};

// The class is declared in a source file and uses Q_OBJECT, so the generated moc code has to be
// included below it.
CORVADI_TEST(ProjectRepositoryTest)

#include "project_repository_test.moc"
