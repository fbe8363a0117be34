/*
 * Tests the view model behind the project page: how it loads, groups tasks, reacts to the session
 * and passes changes on to the repositories. A load reads the project first and then its
 * milestones, tasks, contents and progress together; a successful change is followed by another
 * load, which the tests count through the calls of projects.byId. To test timing, holdNext keeps
 * one repository call unanswered until the test completes or fails it, and Started begins a
 * coroutine without waiting, so its result is collected later. Loads that have been overtaken must
 * leave the newer state alone.
 */
#include "core/utils/errors.h"
#include "features/planning/planning_fixture.h"
#include "features/planning/view_model_fixture.h"
#include "features/project_detail/provider/project_detail_view_model.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

using Fixture = ViewModelFixture;
const QString projectId = QStringLiteral("p1");

// Gives the sample milestone a chosen place in the order, which the tests of new milestones and of
// updates rely on.
Milestone milestone(const QString& id, int sortOrder)
{
    Milestone value = sampleMilestone(id, projectId);
    value.sortOrder = sortOrder;
    return value;
}

ContentItem content(const QString& id)
{
    ContentItem value;
    value.id = id;
    value.userId = Fixture::userA;
    value.projectId = projectId;
    value.title = QStringLiteral("Episode ") + id;
    return value;
}

// Builds a progress snapshot whose milestone results are named m0, m1 and so on, each at 50
// percent with 4 tasks of which 2 are completed. Those ids have to match the milestones in a test
// for their overviews to find a result.
ProjectProgressSnapshot snapshot(bool hasMilestones, int milestoneCount, int completedTasks, int totalTasks)
{
    ProjectProgressSnapshot value;
    value.hasMilestones = hasMilestones;
    value.completedTasks = completedTasks;
    value.totalTasks = totalTasks;
    for (int index = 0; index < milestoneCount; ++index) {
        value.milestoneResults.append({QStringLiteral("m%1").arg(index), MilestoneProgressResult{50, 4, 2}});
    }
    return value;
}

// Deriving from the fixture makes the repositories, session and clock exist before the view model
// and outlive it, since a derived class's members are destroyed before its base.
struct DetailUnderTest : Fixture {
    DetailUnderTest()
    {
        // Signs in and fills the repositories before the view model is made. Making it reads
        // nothing by itself: after one explicit load, projects.byId has been called once.
        signIn();
        projects.byId.value = sampleProject(projectId);
        projects.progress.value = snapshot(true, 1, 1, 4);
        // The snapshot above has a result for m0 only, so "unknown" shows what an overview holds
        // when progress is missing.
        milestones.forProject.value = {milestone(QStringLiteral("m0"), 0), milestone(QStringLiteral("unknown"), 3)};
        // One task for each of the four groups. "doneToday" is due today as well, to show that
        // completion decides before the day does.
        tasks.forProject.value = {
            openTask(QStringLiteral("overdue"), today.addDays(-1)),
            openTask(QStringLiteral("today"), today),
            completedTask(QStringLiteral("doneToday"), today, utcInstant(today, QTime(9, 0))),
            openTask(QStringLiteral("later"), today.addDays(2)),
        };
        contents.forProject.value = {content(QStringLiteral("c1"))};
        viewModel = std::make_unique<ProjectDetailViewModel>(
            session, projectId, ProjectDetailViewModel::Repositories{projects, milestones, tasks, contents},
            taskChanges, changes, clock);
    }

    // Held by pointer so that a test can destroy the view model while its calls are still waiting.
    std::unique_ptr<ProjectDetailViewModel> viewModel;
};

} // namespace

class ProjectDetailViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void aLoadStoresEverythingAndDerivesThePage()
    {
        DetailUnderTest fixture;
        await(fixture.viewModel->load());
        const ProjectDetailViewModel& viewModel = *fixture.viewModel;
        QVERIFY(!viewModel.isLoading());
        QVERIFY(!viewModel.hasError());
        QCOMPARE(viewModel.project()->name, sampleProject(projectId).name);
        QCOMPARE(idsOf(viewModel.contents()), QStringList{"c1"});
        QCOMPARE(idsOf(viewModel.overdueTasks()), QStringList{"overdue"});
        QCOMPARE(idsOf(viewModel.todayTasks()), QStringList{"today"});
        QCOMPARE(idsOf(viewModel.upcomingTasks()), QStringList{"later"});
        QCOMPARE(idsOf(viewModel.completedTasks()), QStringList{"doneToday"});

        const QList<MilestoneOverview> overviews = viewModel.milestoneOverviews();
        QCOMPARE(overviews.size(), 2);
        QCOMPARE(overviews[0].milestone.id, QStringLiteral("m0"));
        // The outer parentheses keep the commas of the braced lists from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{overviews[0].progress, overviews[0].totalTasks, overviews[0].completedTasks}),
                 (QList<int>{50, 4, 2}));
        // A milestone without a result in the snapshot is still listed, with zeros, rather than
        // dropped.
        QCOMPARE((QList<int>{overviews[1].progress, overviews[1].totalTasks, overviews[1].completedTasks}),
                 (QList<int>{0, 0, 0}));
        QVERIFY(viewModel.projectValue().isValid());
    }

    void theGroupsFollowTheClockWithoutAReload()
    {
        DetailUnderTest fixture;
        await(fixture.viewModel->load());
        // Only the clock moves. The open task due today becomes overdue, the completed one stays
        // where it was, and today's group is empty because "later" is still a day ahead. The call
        // count of 1 below proves that the groups are worked out from the stored tasks.
        fixture.passLocalMidnight();
        QCOMPARE(idsOf(fixture.viewModel->overdueTasks()), (QStringList{"overdue", "today"}));
        QVERIFY(fixture.viewModel->todayTasks().isEmpty());
        QCOMPARE(idsOf(fixture.viewModel->completedTasks()), QStringList{"doneToday"});
        QCOMPARE(fixture.projects.byId.calls, 1);
    }

    void theProgressSummary_data()
    {
        QTest::addColumn<ProjectProgressSnapshot>("progress");
        QTest::addColumn<QString>("expected");
        // With no tasks at all the text is a plain 0 / 0. Once there are milestones their number
        // is shown and the task counts, 2 and 5 in the last row, are left out.
        QTest::newRow("no milestones, no tasks") << snapshot(false, 0, 0, 0) << QStringLiteral("0 / 0 Tasks");
        QTest::newRow("tasks only") << snapshot(false, 0, 2, 5) << QStringLiteral("2 / 5 Tasks");
        QTest::newRow("three milestones") << snapshot(true, 3, 2, 5) << QStringLiteral("3 个 Milestones 等权平均");
    }

    void theProgressSummary()
    {
        QFETCH(ProjectProgressSnapshot, progress);
        QFETCH(QString, expected);
        DetailUnderTest fixture;
        // Replaces the fixture's snapshot before the load, because the summary is made from what
        // the load stored.
        fixture.projects.progress.value = progress;
        await(fixture.viewModel->load());
        QCOMPARE(fixture.viewModel->projectProgressSummary(), expected);
    }

    void theFourReadsRunTogether()
    {
        DetailUnderTest fixture;
        // All four reads are held before the load starts. If one waited for another, the later one
        // would still have 0 calls at the comparison below; four times 1 means that they were all
        // sent before the first answer.
        auto milestones = fixture.milestones.forProject.holdNext();
        auto tasks = fixture.tasks.forProject.holdNext();
        auto contents = fixture.contents.forProject.holdNext();
        auto progress = fixture.projects.progress.holdNext();
        Started<void> load(fixture.viewModel->load());
        QCOMPARE((QList<int>{fixture.milestones.forProject.calls, fixture.tasks.forProject.calls,
                             fixture.contents.forProject.calls, fixture.projects.progress.calls}),
                 (QList<int>{1, 1, 1, 1}));
        QCOMPARE(fixture.contents.requestedProjects, QStringList{projectId});

        // The answers come in a different order from the calls, and the load may not finish until
        // the last one, here the milestones, has arrived.
        progress->complete(snapshot(false, 0, 0, 0));
        contents->complete({});
        tasks->complete({});
        QVERIFY(!load.done());
        milestones->complete({milestone(QStringLiteral("m9"), 0)});
        load.result();
        QCOMPARE(idsOf(fixture.viewModel->milestones()), QStringList{"m9"});
    }

    // The failure that happened first wins, whatever the order of the reads; the state resets.
    void theFirstFailureInTimeIsKept()
    {
        DetailUnderTest fixture;
        // A full load comes first, so that there is state for the failure to clear; otherwise the
        // empty lists at the end would prove nothing.
        await(fixture.viewModel->load());
        auto milestones = fixture.milestones.forProject.holdNext();
        auto tasks = fixture.tasks.forProject.holdNext();
        Started<void> load(fixture.viewModel->load());
        // The project from the earlier load stays readable while the new load is waiting.
        QCOMPARE(fixture.viewModel->project()->name, sampleProject(projectId).name);

        tasks->fail(StateError(QStringLiteral("tasks failed first")));
        // The first load accounts for one answer and this failure for the second. Waiting for it
        // makes sure the tasks' failure has landed before the milestones fail, as the test is
        // about their order in time.
        QTRY_COMPARE(fixture.tasks.forProject.answered, 2);
        milestones->fail(StateError(QStringLiteral("milestones failed later")));
        load.result();

        QCOMPARE(failureMessage(fixture.viewModel->error()), QStringLiteral("tasks failed first"));
        // A failed load keeps none of the earlier data, not even the contents, whose own read was
        // not made to fail.
        QVERIFY(!fixture.viewModel->project());
        QVERIFY(fixture.viewModel->milestones().isEmpty());
        QVERIFY(fixture.viewModel->tasks().isEmpty());
        QVERIFY(fixture.viewModel->contents().isEmpty());
        QCOMPARE(fixture.viewModel->progress(), ProjectProgressSnapshot::empty());
        QVERIFY(!fixture.viewModel->isLoading());
    }

    void aProjectThatIsNotTheUsersFailsTheLoad()
    {
        DetailUnderTest fixture;
        // The repository answers normally but finds no project. The view model turns that into an
        // error and stops there: the milestones and the progress are not even asked for.
        fixture.projects.byId.value = std::nullopt;
        await(fixture.viewModel->load());
        QCOMPARE(failureMessage(fixture.viewModel->error()), QStringLiteral("Project does not exist for this user."));
        QVERIFY(!fixture.viewModel->project());
        QCOMPARE(fixture.milestones.forProject.calls, 0);
        QCOMPARE(fixture.projects.progress.calls, 0);
        QVERIFY(!fixture.viewModel->isLoading());
    }

    void onlyTheNewestLoadIsStored()
    {
        DetailUnderTest fixture;
        // holdNext affects the next call alone, so the first load hangs while the second gets the
        // fixture's project and finishes.
        auto stale = fixture.projects.byId.holdNext();
        Started<void> first(fixture.viewModel->load());
        await(fixture.viewModel->load());
        QVERIFY(!fixture.viewModel->isLoading());

        // An empty answer would be a load error if it still counted. The overtaken load must end
        // quietly and leave the newer project and the error state untouched.
        stale->complete(std::nullopt);
        first.result();
        QVERIFY(!fixture.viewModel->hasError());
        QCOMPARE(fixture.viewModel->project()->name, sampleProject(projectId).name);
    }

    // A session change during a load ends the loading state, also when no new load can start.
    void aSessionChangeResetsAndEndsTheLoadingState_data()
    {
        QTest::addColumn<bool>("signOut");
        QTest::newRow("sign-out") << true;
        QTest::newRow("another user") << false;
    }

    void aSessionChangeResetsAndEndsTheLoadingState()
    {
        QFETCH(bool, signOut);
        DetailUnderTest fixture;
        await(fixture.viewModel->load());
        // The first load has finished; the second is held at its project read, so it is surely in
        // progress when the session changes.
        auto held = fixture.projects.byId.holdNext();
        Started<void> load(fixture.viewModel->load());
        QVERIFY(fixture.viewModel->isLoading());

        if (signOut) {
            fixture.signOut();
        } else {
            fixture.signIn(Fixture::userB);
        }
        QVERIFY(!fixture.viewModel->isLoading());
        // After a sign-out the project is gone. For another user a new load has started by itself
        // and already stored its project, with no call to load from the test.
        QCOMPARE(fixture.viewModel->project().has_value(), !signOut);
        // Two calls come from the loads above; signing in as another user adds a third, while a
        // sign-out adds none.
        QCOMPARE(fixture.projects.byId.calls, signOut ? 2 : 3);

        // The answer meant for the earlier session arrives last and must neither report an error
        // nor bring the loading state back.
        held->complete(std::nullopt);
        load.result();
        QVERIFY(!fixture.viewModel->isLoading());
        QVERIFY(!fixture.viewModel->hasError());
    }

    void aNewMilestoneGoesAfterTheLoadedOnes_data()
    {
        QTest::addColumn<QList<int>>("sortOrders");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << QList<int>{} << 0;
        // The new order is the highest loaded one plus one: 5 + 1 = 6. The highest is put in the
        // middle so that taking the last one (2 + 1) or the count (3) would give a wrong result.
        // An empty list starts at 0.
        QTest::newRow("0, 5, 2") << QList<int>{0, 5, 2} << 6;
    }

    void aNewMilestoneGoesAfterTheLoadedOnes()
    {
        QFETCH(QList<int>, sortOrders);
        QFETCH(int, expected);
        DetailUnderTest fixture;
        fixture.milestones.forProject.value.clear();
        for (int sortOrder : sortOrders) {
            fixture.milestones.forProject.value << milestone(QStringLiteral("m%1").arg(sortOrder), sortOrder);
        }
        await(fixture.viewModel->load());
        await(fixture.viewModel->createMilestone(QStringLiteral("Edit"), QString(), MilestoneStatus::notStarted,
                                                 std::nullopt));
        QCOMPARE(fixture.milestones.log, QStringList{"create:p1:Edit"});
        QCOMPARE(fixture.milestones.fields.constFirst().sortOrder, expected);
        // One call for the load and one for the reload that follows the creation.
        QCOMPARE(fixture.projects.byId.calls, 2);
    }

    void mutationsPassTheirValuesThrough()
    {
        DetailUnderTest fixture;
        await(fixture.viewModel->load());
        // The loaded m0 has sort order 0 and this one 4, so the check below shows that completing
        // a milestone writes back the values it was given, with just the status changed. It goes
        // through the repository's ordinary update, as the log shows.
        const Milestone scripts = milestone(QStringLiteral("m0"), 4);
        await(fixture.viewModel->completeMilestone(scripts));
        QCOMPARE(fixture.milestones.fields.constLast().status, MilestoneStatus::completed);
        QCOMPARE(fixture.milestones.fields.constLast().sortOrder, 4);
        QCOMPARE(fixture.milestones.fields.constLast().description, scripts.description);
        QCOMPARE(fixture.milestones.fields.constLast().targetDate, scripts.targetDate);
        await(fixture.viewModel->deleteMilestone(scripts));

        TaskCreateInput input = titledInput(QStringLiteral("Film"));
        // Names a different project on purpose, to tell apart how a creation and an edit treat it.
        input.projectId = QStringLiteral("elsewhere");
        await(fixture.viewModel->createTask(input));
        await(fixture.viewModel->updateTask(openTask(QStringLiteral("t1"), Fixture::today), input));
        await(fixture.viewModel->setTaskCompleted(openTask(QStringLiteral("t1"), Fixture::today), true));
        await(fixture.viewModel->deleteTask(openTask(QStringLiteral("t1"), Fixture::today)));
        QCOMPARE(fixture.milestones.log, (QStringList{"update:m0:Scripts", "remove:m0"}));
        QCOMPARE(fixture.tasks.log,
                 (QStringList{"create:Film", "update:t1", "setCompleted:t1:true", "remove:t1"}));
        // A task created here always belongs to this project; an edit keeps the caller's project.
        QCOMPARE(fixture.tasks.inputs[0].projectId, std::optional(projectId));
        QCOMPARE(fixture.tasks.inputs[1].projectId, std::optional(QStringLiteral("elsewhere")));
        // The first load plus one reload after each of the six changes.
        QCOMPARE(fixture.projects.byId.calls, 7);
    }

    void oneMutationAtATimeAndFailuresReachTheCaller()
    {
        DetailUnderTest fixture;
        await(fixture.viewModel->load());
        // Holds the first save, so that the view model is still busy when the second creation is
        // asked for.
        auto held = fixture.tasks.saved.holdNext();
        Started<void> first(fixture.viewModel->createTask(titledInput(QStringLiteral("one"))));
        QVERIFY(fixture.viewModel->isBusy());
        // Returns without an error and without writing: a change asked for while another is
        // running is dropped, not queued, so "two" does not reach the log.
        await(fixture.viewModel->createTask(titledInput(QStringLiteral("two"))));
        QCOMPARE(fixture.tasks.log, QStringList{"create:one"});
        held->fail(StateError(QStringLiteral("Milestone does not belong to the selected project.")));
        // The failure is thrown out of the coroutine to whoever awaits it. It must also clear the
        // busy flag, or no later change could run, and it causes no reload, so the call count
        // stays at 1.
        QCOMPARE(messageOf<StateError>([&] { first.result(); }),
                 QStringLiteral("Milestone does not belong to the selected project."));
        QVERIFY(!fixture.viewModel->isBusy());
        QCOMPARE(fixture.projects.byId.calls, 1);
    }

    void editorOptionsReadBothListsTogether()
    {
        DetailUnderTest fixture;
        // No load has run here. The editor's choices are returned to the caller and not stored, so
        // the view model still has no project at the end.
        fixture.projects.all.value = {sampleProject(projectId)};
        fixture.contents.all.value = {content(QStringLiteral("c1")), content(QStringLiteral("c2"))};
        const ProjectTaskEditorOptions options = await(fixture.viewModel->loadTaskEditorOptions());
        QCOMPARE(idsOf(options.projects), QStringList{"p1"});
        QCOMPARE(idsOf(options.contents), (QStringList{"c1", "c2"}));

        // One failing list fails the whole request, and its message reaches the caller unchanged.
        fixture.contents.all.failNext(QStringLiteral("A current user is required for business data access."));
        QCOMPARE(messageOf<StateError>([&] { await(fixture.viewModel->loadTaskEditorOptions()); }),
                 QStringLiteral("A current user is required for business data access."));
        fixture.milestones.forProject.value = {milestone(QStringLiteral("other"), 0)};
        // Asks for p2 although the page is on p1: the editor may choose another project, and its
        // id has to be passed on as given.
        QCOMPARE(idsOf(await(fixture.viewModel->loadMilestonesForTaskEditor(QStringLiteral("p2")))),
                 QStringList{"other"});
        QCOMPARE(fixture.milestones.requestedProjects, QStringList{"p2"});
        QVERIFY(!fixture.viewModel->project());
    }

    void destroyedWhileWaiting()
    {
        DetailUnderTest fixture;
        await(fixture.viewModel->load());
        // Leaves two coroutines waiting inside the view model, a load at its progress read and a
        // deletion at its repository call.
        auto progress = fixture.projects.progress.holdNext();
        auto removal = fixture.tasks.removed.holdNext();
        Started<void> load(fixture.viewModel->load());
        Started<void> remove(fixture.viewModel->deleteTask(openTask(QStringLiteral("t1"), Fixture::today)));
        // The view model goes away before either answer arrives. Both coroutines then resume and
        // must finish without using its members. The count of 2 shows that the completed deletion
        // starts no reload on an object that is gone.
        fixture.viewModel.reset();
        progress->complete(ProjectProgressSnapshot::empty());
        removal->complete(true);
        load.result();
        remove.result();
        QCOMPARE(fixture.projects.byId.calls, 2);
    }
};

CORVADI_TEST(ProjectDetailViewModelTest)
#include "project_detail_view_model_test.moc"
