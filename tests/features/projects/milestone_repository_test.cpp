/*
 * Drives the milestone repository through a fixture and checks the returned values, the stored
 * rows, the project's stored progress, the outbox entries and the change signals. A test usually
 * builds a project with tasks, makes one repository call through `await`, then reads the database
 * directly to see what that call left behind. Refusals are compared as text made by `failureOf`.
 * Which user is signed in matters: the fixture's default user gets outbox entries and deferred
 * deletes, while the local user gets neither. Progress is often set to a known or deliberately
 * stale value first, so that a recalculation, or its absence, shows.
 */
#include "core/id/uuid_v7.h"
#include "core/view_model/data_changes.h"
#include "features/planning/planning_fixture.h"
#include "features/planning/repository_fixture.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/tasks/model/task_data_kind.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

// Expected texts of `failureOf`: the kind of error, then the argument's name where there is one,
// then the message, joined by bars. A changed message in the repository has to be changed here
// too.
const QString noUser = QStringLiteral("state|A current user is required for business data access.");
const QString projectNotOwned = QStringLiteral("state|Project does not exist for this user.");
const QString notOwned = QStringLiteral("state|Milestone does not exist for this user.");

// A project at 100: its one task is completed and it has no milestone yet.
Project finishedProject(RepositoryFixture& fixture)
{
    const Project project = fixture.newProject();
    // One completed task out of one gives 100, a starting value that a new milestone without tasks
    // visibly pulls down.
    await(fixture.tasks.setCompleted(fixture.newTask(project.id).id, true));
    return project;
}

} // namespace

// Lets the fields travel as a column of a test table, which stores its values as `QVariant`. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(MilestoneFields)

class MilestoneRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void createNormalisesAndRecalculatesTheProject()
    {
        RepositoryFixture fixture;
        const Project project = finishedProject(fixture);
        // Pins the value before the create, so that the 0 further down can only come from the
        // recalculation.
        QCOMPARE(fixture.storedProgress(project.id), 100);
        // The title has blanks around it and the description is nothing but blanks: the first is
        // stored trimmed, the second as no description at all.
        const Milestone created = await(fixture.milestones.create(
            project.id, {.title = QStringLiteral("  Scripts "), .description = QStringLiteral("  "), .sortOrder = 0}));
        QCOMPARE(created.title, QStringLiteral("Scripts"));
        QCOMPARE(created.description, std::nullopt);
        QCOMPARE(created.projectId, project.id);
        QCOMPARE(created.createdAt, fixture.clock->now());
        QVERIFY(isUuidV7(created.id));
        // With a milestone, the project's progress is its milestones' average: one without tasks.
        QCOMPARE(fixture.storedProgress(project.id), 0);
        // An outbox entry reads kind, id, operation and state. The default user's create must
        // leave one waiting.
        QVERIFY(fixture.outbox().contains(QStringLiteral("milestone|%1|create|pending").arg(created.id)));
        QCOMPARE(idsOf(await(fixture.milestones.getForProject(project.id))), QStringList{created.id});
    }

    void createRefusesBeforeWriting_data()
    {
        QTest::addColumn<bool>("ownProject");
        QTest::addColumn<MilestoneFields>("fields");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("failure");
        // Passes the field checks, so the rows using it can fail only on the project or the user.
        const MilestoneFields valid{.title = QStringLiteral("Scripts")};
        QTest::newRow("blank title") << true << MilestoneFields{.title = QStringLiteral("  ")} << true
                                     << QStringLiteral("argument|title|Milestone title cannot be empty");
        // The title is good here, so the sort order is what gets refused. -1 is the nearest value
        // below the allowed 0.
        QTest::newRow("negative sort order")
            << true << MilestoneFields{.title = QStringLiteral("Scripts"), .sortOrder = -1} << true
            << QStringLiteral("range|sortOrder|Cannot be negative");
        QTest::newRow("other user's project") << false << valid << true << projectNotOwned;
        // Both the project and the empty title are wrong. The project's failure is the one
        // reported, which fixes the order of the checks.
        QTest::newRow("project before title") << false << MilestoneFields{} << true << projectNotOwned;
        QTest::newRow("no user") << true << valid << false << noUser;
    }

    void createRefusesBeforeWriting()
    {
        QFETCH(bool, ownProject);
        QFETCH(MilestoneFields, fields);
        QFETCH(bool, signedIn);
        QFETCH(QString, failure);
        RepositoryFixture fixture;
        // The foreign project is made as the local user, whose changes leave no outbox entry. That
        // is why the outbox below lists just the second project.
        fixture.signIn(RepositoryFixture::localUserId);
        const Project theirs = fixture.newProject();
        fixture.signIn();
        const Project mine = fixture.newProject();
        // Signing out comes after both projects exist, since creating them needs a user.
        if (!signedIn) {
            fixture.signOut();
        }
        const QString projectId = ownProject ? mine.id : theirs.id;
        QCOMPARE(failureOf([&] { await(fixture.milestones.create(projectId, fields)); }), failure);
        QCOMPARE(fixture.rows("SELECT id FROM milestones"), QStringList());
        // The one entry comes from the setup, so the refused create queued nothing.
        QCOMPARE(fixture.outbox(), QStringList{QStringLiteral("project|%1|create|pending").arg(mine.id)});
    }

    void updateKeepsTheProjectAndRecalculatesIt()
    {
        RepositoryFixture fixture;
        const Project project = finishedProject(fixture);
        const Milestone milestone = fixture.newMilestone(project.id);
        const TaskItem task = fixture.newTask(project.id, milestone.id);
        // The milestone's single task is done, so the milestone stands at 100 and so does the
        // average over the project's one milestone.
        await(fixture.tasks.setCompleted(task.id, true));
        // Progress left stale behind the repository's back, so only a recalculation mends it.
        fixture.execute(QStringLiteral("UPDATE projects SET progress = 7"));
        // Read before the clock moves, to have the stored creation time for comparison after the
        // update.
        const Milestone stored = await(fixture.milestones.getForProject(project.id)).value(0);
        // Without this step the creation and update times would be equal, and an update that left
        // `updatedAt` alone would still pass.
        fixture.clock->advance(std::chrono::minutes(5));
        const Milestone updated = await(fixture.milestones.update(
            milestone.id, {.title = QStringLiteral("Edit"), .status = MilestoneStatus::completed, .sortOrder = 3}));
        QCOMPARE(updated.projectId, project.id);
        QCOMPARE(updated.createdAt, stored.createdAt);
        QCOMPARE(updated.updatedAt, fixture.clock->now());
        QCOMPARE(updated.sortOrder, 3);
        // The stale 7 is back at 100, so the update recalculated although it touched no task.
        QCOMPARE(fixture.storedProgress(project.id), 100);
        const MilestoneFields valid{.title = QStringLiteral("x")};
        // An unknown id gets the same answer as a milestone of another user, so the caller can't
        // tell the two apart.
        QCOMPARE(failureOf([&] { await(fixture.milestones.update(QStringLiteral("missing"), valid)); }), notOwned);
        // The title is missing and the sort order is negative. The title is checked first, so its
        // failure is the one that comes out.
        QCOMPARE(failureOf([&] { await(fixture.milestones.update(milestone.id, {.sortOrder = -2})); }),
                 QStringLiteral("argument|title|Milestone title cannot be empty"));
    }

    void aFailingOutboxWriteRollsBackRowAndProgress()
    {
        RepositoryFixture fixture;
        const Project project = finishedProject(fixture);
        const Milestone milestone = fixture.newMilestone(project.id);
        // 7 is no result of a recalculation here: the project's one milestone has no tasks, which
        // would give 0. A 7 at the end therefore means that the progress write was undone as well.
        fixture.execute(QStringLiteral("UPDATE projects SET progress = 7"));
        // Switched on only after the setup, because creating the project, task and milestone as
        // this user writes to the outbox too.
        fixture.failOutboxWrites();
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 await(fixture.milestones.create(project.id, {.title = QStringLiteral("Edit")})));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 await(fixture.milestones.update(milestone.id, {.title = QStringLiteral("Edit")})));
        // One row with its old title: the failed create left no second milestone and the failed
        // update no edited title.
        QCOMPARE(fixture.rows("SELECT id, title FROM milestones"), QStringList{milestone.id + u'|' + milestone.title});
        QCOMPARE(fixture.storedProgress(project.id), 7);
    }

    void aLocalDeleteIsImmediateOnce()
    {
        RepositoryFixture fixture;
        // The local user has no cloud to wait for, so the delete takes the row away at once
        // instead of marking it.
        fixture.signIn(RepositoryFixture::localUserId);
        const Project project = finishedProject(fixture);
        const Milestone milestone = fixture.newMilestone(project.id);
        const TaskItem task = fixture.newTask(project.id, milestone.id);
        // The milestone's one task is open, so the average is 0. The completed task outside the
        // milestone doesn't count while a milestone exists.
        QCOMPARE(fixture.storedProgress(project.id), 0);
        await(fixture.milestones.remove(milestone.id));
        QCOMPARE(fixture.rows("SELECT id FROM milestones"), QStringList());
        // Grouping folds both tasks into one row if they agree. A single NULL means that the
        // deleted milestone's task was unlinked and not deleted.
        QCOMPARE(fixture.rows("SELECT milestone_id FROM tasks GROUP BY milestone_id"),
                 QStringList{QStringLiteral("NULL")});
        // Back to the share of completed tasks: one of two.
        QCOMPARE(fixture.storedProgress(project.id), 50);
        // The row is gone, so a second delete finds nothing that belongs to the user and fails
        // instead of passing silently.
        QCOMPARE(failureOf([&] { await(fixture.milestones.remove(milestone.id)); }), notOwned);
        QCOMPARE(fixture.outbox(), QStringList());
    }

    void aCloudDeleteHidesTheMilestoneWhichStillCounts()
    {
        RepositoryFixture fixture;
        const Project project = fixture.newProject();
        const Milestone done = fixture.newMilestone(project.id, QStringLiteral("Done"));
        const Milestone empty = fixture.newMilestone(project.id, QStringLiteral("Empty"));
        await(fixture.tasks.setCompleted(fixture.newTask(project.id, done.id).id, true));
        // One milestone at 100 and one without tasks at 0 average to 50.
        QCOMPARE(fixture.storedProgress(project.id), 50);
        await(fixture.milestones.remove(done.id));
        QCOMPARE(idsOf(await(fixture.milestones.getForProject(project.id))), QStringList{empty.id});
        // The hidden milestone keeps its row until the cloud delete is carried out, so the table
        // still holds two although the listing shows one.
        QCOMPARE(fixture.rows("SELECT count(*) FROM milestones"), QStringList{QStringLiteral("2")});
        // Had the hidden milestone been left out, the empty one alone would give 0.
        QCOMPARE(fixture.storedProgress(project.id), 50);
        QVERIFY(fixture.outbox().contains(QStringLiteral("milestone|%1|delete|pending").arg(done.id)));
    }

    // Once committed, a change announces milestones and the project whose progress it recalculates;
    // a delete also the tasks a local delete unlinks. A refused change announces nothing.
    void committedChangesAnnounceWhatTheyChanged()
    {
        RepositoryFixture fixture;
        const Project project = fixture.newProject();
        QList<DataKinds> announced;
        // Connected after the project is created, so that its own announcement stays out of the
        // list.
        QObject::connect(&fixture.changes, &DataChanges::changed, [&](const DataKinds& kinds) { announced << kinds; });
        const Milestone milestone = fixture.newMilestone(project.id);
        await(fixture.milestones.update(milestone.id, {.title = QStringLiteral("Edit")}));
        // The null title is refused. Three entries for four calls below show that it was not
        // announced.
        QVERIFY_THROWS_EXCEPTION(std::exception, await(fixture.milestones.update(milestone.id, {.title = QString()})));
        await(fixture.milestones.remove(milestone.id));
        QCOMPARE(announced, (QList<DataKinds>{{milestoneDataKind, projectDataKind},
                                              {milestoneDataKind, projectDataKind},
                                              {milestoneDataKind, projectDataKind, taskDataKind}}));
    }

    // One read for several projects gives what a read per project gives, in the projects' order.
    void listingSeveralProjectsKeepsTheirOrder()
    {
        RepositoryFixture fixture;
        const Project first = fixture.newProject();
        const Project second = fixture.newProject();
        const Milestone secondsOnly = fixture.newMilestone(second.id);
        const Milestone firstsKept = fixture.newMilestone(first.id, QStringLiteral("Kept"));
        const Milestone firstsDeleted = fixture.newMilestone(first.id, QStringLiteral("Deleted"));
        await(fixture.milestones.remove(firstsDeleted.id));
        // The second project is asked for first, so its milestone leads. The milestone waiting for
        // its delete is left out, as in a read for one project.
        QCOMPARE(idsOf(await(fixture.milestones.getForProjects({second.id, first.id}))),
                 (QStringList{secondsOnly.id, firstsKept.id}));
        // One unknown project fails the whole read, and the milestones of the valid one are not
        // returned in part.
        QCOMPARE(failureOf([&] { await(fixture.milestones.getForProjects({first.id, QStringLiteral("missing")})); }),
                 projectNotOwned);
    }

    void listingNeedsTheUsersProject()
    {
        RepositoryFixture fixture;
        const Project project = fixture.newProject();
        const Milestone milestone = fixture.newMilestone(project.id);
        QCOMPARE(failureOf([&] { await(fixture.milestones.getForProject(QStringLiteral("missing"))); }),
                 projectNotOwned);
        // A project waiting for its cloud delete is still the user's here.
        await(fixture.milestones.remove(milestone.id));
        await(fixture.projects.remove(project.id));
        // An empty list and not a failure: the project still passes the ownership check, and its
        // only milestone is hidden by its own delete.
        QCOMPARE(idsOf(await(fixture.milestones.getForProject(project.id))), QStringList());
        fixture.signOut();
        QCOMPARE(failureOf([&] { await(fixture.milestones.getForProject(project.id)); }), noUser);
        // Without a user the answer is about the user, although this milestone has already been
        // removed.
        QCOMPARE(failureOf([&] { await(fixture.milestones.remove(milestone.id)); }), noUser);
    }
};

CORVADI_TEST(MilestoneRepositoryTest)

#include "milestone_repository_test.moc"
