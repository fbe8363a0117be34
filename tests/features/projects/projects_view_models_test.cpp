/*
 * Checks how the project and milestone view models load, keep and drop their lists when the
 * session changes, a call fails, an announcement arrives or an answer comes late. Tests script the
 * fixture's repositories: value is what a call returns, holdNext() leaves one call waiting until
 * the test completes it, and failNext() makes one call fail. A hold or a failure has to be set up
 * before the call it is meant for. Counters and logs such as calls, log and requestedProjects then
 * show what reached a repository, while the view model shows what was kept.
 */
#include "features/planning/planning_fixture.h"
#include "features/planning/view_model_fixture.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/projects/provider/milestones_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/tasks/model/task_data_kind.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Fixture = ViewModelFixture;

// The other fields stay at their defaults; the name is the part that shows up in the repository
// log, as in "create:Spring".
ProjectFields named(const QString& name)
{
    ProjectFields fields;
    fields.name = name;
    return fields;
}

// The answer and the session are in place before the view model is built, so a signed-in fixture
// loads p1 and p2 during construction. That load is already counted: tests that start signed in
// begin with projects.all.calls at 1, tests that pass false begin at 0.
struct ProjectsUnderTest : Fixture {
    explicit ProjectsUnderTest(bool signedIn = true)
    {
        projects.all.value = {sampleProject(QStringLiteral("p1")), sampleProject(QStringLiteral("p2"))};
        if (signedIn) {
            signIn();
        }
        viewModel = std::make_unique<ProjectsViewModel>(session, projects, changes);
    }

    // Held by pointer so that a test can destroy the view model while the session and repositories
    // live on. As a member of the derived struct it is also destroyed before the base fixture
    // whose objects it was given.
    std::unique_ptr<ProjectsViewModel> viewModel;
};

// Building this view model requests nothing; a list is fetched when a test calls loadProject(), so
// requestedProjects holds just the test's own requests.
struct MilestonesUnderTest : Fixture {
    MilestonesUnderTest()
    {
        signIn();
        viewModel = std::make_unique<MilestonesViewModel>(session, milestones);
    }

    std::unique_ptr<MilestonesViewModel> viewModel;
};

} // namespace

class ProjectsViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheSession()
    {
        // The call count tells the steps apart: 0 while signed out, 1 after the first sign-in,
        // still 1 for the same user, 2 after the switch to userB.
        ProjectsUnderTest fixture(false);
        QCOMPARE(fixture.projects.all.calls, 0);
        fixture.signIn();
        QCOMPARE(idsOf(fixture.viewModel->projects()), (QStringList{"p1", "p2"}));
        QCOMPARE(fixture.viewModel->projectModel()->rowCount(), 2);

        // The same user again: nothing reloads.
        fixture.signIn();
        QCOMPARE(fixture.projects.all.calls, 1);

        fixture.projects.all.value = {sampleProject(QStringLiteral("b1"))};
        fixture.signIn(Fixture::userB);
        QCOMPARE(idsOf(fixture.viewModel->projects()), QStringList{"b1"});

        fixture.signOut();
        QVERIFY(fixture.viewModel->projects().isEmpty());
        // Without a user, refresh() completes but asks the repository for nothing, so the count
        // stays at 2.
        await(fixture.viewModel->refresh());
        QCOMPARE(fixture.projects.all.calls, 2);
    }

    void aLateResultAfterSignOutIsDropped()
    {
        ProjectsUnderTest fixture(false);
        // Held before signing in, because the sign-in itself starts the load that has to be
        // caught.
        auto late = fixture.projects.all.holdNext();
        fixture.signIn();
        QVERIFY(fixture.viewModel->isLoading());
        fixture.signOut();
        // Signing out ends the loading state at once, although the repository has not answered
        // yet.
        QVERIFY(!fixture.viewModel->isLoading());
        late->complete({sampleProject(QStringLiteral("late"))});
        // Waits until the held call has really been answered; otherwise the empty list below would
        // prove nothing about a late result.
        QTRY_COMPARE(fixture.projects.all.answered, 1);
        QVERIFY(fixture.viewModel->projects().isEmpty());
        QVERIFY(!fixture.viewModel->isLoading());
    }

    void aFailedLoadKeepsTheListAndTheFailure()
    {
        ProjectsUnderTest fixture;
        // The failure covers one call only: the first refresh reports it and leaves p1 and p2 in
        // place, the second succeeds and clears the error.
        fixture.projects.all.failNext(QStringLiteral("database is locked"));
        await(fixture.viewModel->refresh());
        QCOMPARE(failureMessage(fixture.viewModel->error()), QStringLiteral("database is locked"));
        QCOMPARE(idsOf(fixture.viewModel->projects()), (QStringList{"p1", "p2"}));
        await(fixture.viewModel->refresh());
        QVERIFY(!fixture.viewModel->hasError());
    }

    void anAnnouncementOfProjectsReloads()
    {
        ProjectsUnderTest fixture;
        // The load from construction has to end first, so that the new value can only arrive
        // through a reload caused by an announcement.
        QTRY_VERIFY(!fixture.viewModel->isLoading());
        fixture.projects.all.value = {sampleProject(QStringLiteral("pulled"))};
        // Announcing tasks alone leaves the count at the one load from construction; the project
        // kind is what triggers the second.
        fixture.changes.announce({taskDataKind});
        QCOMPARE(fixture.projects.all.calls, 1);
        fixture.changes.announce({projectDataKind});
        QTRY_COMPARE(idsOf(fixture.viewModel->projects()), QStringList{"pulled"});
    }

    void oneMutationAtATime()
    {
        ProjectsUnderTest fixture;
        auto held = fixture.projects.saved.holdNext();
        // Started begins the coroutine without waiting for its end, which leaves create()
        // suspended on the held answer and the view model busy.
        Started<void> create(fixture.viewModel->create(named(QStringLiteral("Spring"))));
        QVERIFY(fixture.viewModel->isBusy());
        // A mutation asked for while another runs returns without reaching the repository, so the
        // log still holds only the create.
        await(fixture.viewModel->remove(sampleProject(QStringLiteral("p1"))));
        QCOMPARE(fixture.projects.log, QStringList{"create:Spring"});

        held->complete(sampleProject(QStringLiteral("p3")));
        create.result();
        QVERIFY(!fixture.viewModel->isBusy());
        // One load from construction plus one after the finished create; the ignored removal added
        // none. The update and the removal below each reload once more, giving 4.
        QCOMPARE(fixture.projects.all.calls, 2);

        await(fixture.viewModel->update(QStringLiteral("p1"), named(QStringLiteral("Summer"))));
        await(fixture.viewModel->remove(sampleProject(QStringLiteral("p2"))));
        QCOMPARE(fixture.projects.log, (QStringList{"create:Spring", "update:p1:Summer", "remove:p2"}));
        QCOMPARE(fixture.projects.all.calls, 4);
    }

    void aFailedMutationReachesTheCallerWithoutAReload()
    {
        ProjectsUnderTest fixture;
        // Takes the hold and fails it at once, so the typed exception is already waiting when
        // create() asks for its answer.
        fixture.projects.saved.holdNext()->fail(ArgumentError(QStringLiteral("name"), QStringLiteral("Project name cannot be empty")));
        QCOMPARE(messageOf<ArgumentError>([&] { await(fixture.viewModel->create(ProjectFields{})); }),
                 QStringLiteral("Project name cannot be empty"));
        // The exception belongs to the caller: error() stays empty, no reload follows, and the
        // busy state is released so that later mutations can run.
        QVERIFY(!fixture.viewModel->isBusy());
        QVERIFY(!fixture.viewModel->hasError());
        QCOMPARE(fixture.projects.all.calls, 1);
    }

    void destroyedWhileWaiting()
    {
        ProjectsUnderTest fixture;
        auto load = fixture.projects.all.holdNext();
        auto removal = fixture.projects.removed.holdNext();
        Started<void> refresh(fixture.viewModel->refresh());
        Started<void> remove(fixture.viewModel->remove(sampleProject(QStringLiteral("p1"))));
        // Both coroutines are suspended inside the view model at this point. Their answers arrive
        // only after it is gone, and both must still run to their end without using it.
        fixture.viewModel.reset();
        load->complete({});
        removal->complete(true);
        refresh.result();
        remove.result();
        // One load from construction and one from refresh(). A completed removal normally reloads
        // the list, but not once the view model has been destroyed.
        QCOMPARE(fixture.projects.all.calls, 2);
    }
};

class MilestonesViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheLastRequestedProjectIsKept()
    {
        MilestonesUnderTest fixture;
        // Project A's answer is held while B is requested and answered, so A finishes last
        // although it was asked for first. The latest request decides which list stays, not the
        // latest answer.
        auto projectA = fixture.milestones.forProject.holdNext();
        Started<void> loadA(fixture.viewModel->loadProject(QStringLiteral("A")));
        fixture.milestones.forProject.value = {sampleMilestone(QStringLiteral("b1"), QStringLiteral("B"))};
        await(fixture.viewModel->loadProject(QStringLiteral("B")));
        projectA->complete({sampleMilestone(QStringLiteral("a1"), QStringLiteral("A"))});
        loadA.result();
        QCOMPARE(fixture.milestones.requestedProjects, (QStringList{"A", "B"}));
        QCOMPARE(idsOf(fixture.viewModel->milestones()), QStringList{"b1"});
        QCOMPARE(fixture.viewModel->milestoneModel()->rowCount(), 1);
    }

    void everySessionNotificationEmptiesIt()
    {
        MilestonesUnderTest fixture;
        fixture.milestones.forProject.value = {sampleMilestone(QStringLiteral("a1"), QStringLiteral("A"))};
        await(fixture.viewModel->loadProject(QStringLiteral("A")));
        // Created after the load, so the spy counts only the signal sent by the sign-in below.
        QSignalSpy changed(fixture.viewModel.get(), &MilestonesViewModel::changed);
        // This repeats the sign-in of the same user. The project list survives that, but here the
        // milestones and the project id are both dropped.
        fixture.signIn();
        QVERIFY(fixture.viewModel->milestones().isEmpty());
        QVERIFY(!fixture.viewModel->projectId());
        QCOMPARE(changed.size(), 1);

        // A load that was running when the session changed stores nothing.
        auto late = fixture.milestones.forProject.holdNext();
        Started<void> load(fixture.viewModel->loadProject(QStringLiteral("A")));
        fixture.signOut();
        late->complete({sampleMilestone(QStringLiteral("a1"), QStringLiteral("A"))});
        load.result();
        QVERIFY(fixture.viewModel->milestones().isEmpty());
        await(fixture.viewModel->loadProject(QStringLiteral("A")));
        // The first load and the held one make two requests; the load asked for after signing out
        // never reaches the repository.
        QCOMPARE(fixture.milestones.requestedProjects.size(), 2);
    }

    // A failure keeps the list of the same project, but never leaves another project's list.
    void aFailedLoadNeverOffersAnotherProjectsMilestones_data()
    {
        // Qt Test runs the slot of the same name once per row. The list of A, holding a1, is
        // loaded beforehand in both rows: a failing reload of A keeps a1, a failing load of B
        // leaves nothing.
        QTest::addColumn<QString>("failingProject");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("same project") << QStringLiteral("A") << QStringList{"a1"};
        QTest::newRow("another project") << QStringLiteral("B") << QStringList{};
    }

    void aFailedLoadNeverOffersAnotherProjectsMilestones()
    {
        QFETCH(QString, failingProject);
        QFETCH(QStringList, expected);
        MilestonesUnderTest fixture;
        fixture.milestones.forProject.value = {sampleMilestone(QStringLiteral("a1"), QStringLiteral("A"))};
        await(fixture.viewModel->loadProject(QStringLiteral("A")));
        fixture.milestones.forProject.failNext(QStringLiteral("database is locked"));
        await(fixture.viewModel->loadProject(failingProject));
        QCOMPARE(idsOf(fixture.viewModel->milestones()), expected);
        // The id moves to the requested project even when its load fails, so an empty list after
        // the failure belongs to B and not to A.
        QCOMPARE(fixture.viewModel->projectId(), std::optional(failingProject));
    }

    void destroyedWhileWaiting()
    {
        MilestonesUnderTest fixture;
        auto held = fixture.milestones.forProject.holdNext();
        Started<void> load(fixture.viewModel->loadProject(QStringLiteral("A")));
        // Destroyed while loadProject() is suspended; the coroutine must still finish when its
        // answer arrives.
        fixture.viewModel.reset();
        held->complete({});
        load.result();
    }
};

CORVADI_TEST(ProjectsViewModelTest)
CORVADI_TEST(MilestonesViewModelTest)
#include "projects_view_models_test.moc"
