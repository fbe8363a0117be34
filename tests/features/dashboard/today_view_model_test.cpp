/*
 * Checks how TodayViewModel splits a loaded overview into the day's groups, answers look-ups from
 * it, runs task changes and decides when to load again. The usual path is to fill the fixture's
 * lists, sign in, wait with settled() and read the groups; the lists come first because the view
 * model is already listening and signing in starts the load. Every load reads the task list once,
 * so tasks.all.calls serves throughout as the number of loads. Held answers keep a load or a
 * change open while its intermediate state is checked.
 */
#include "../planning/planning_fixture.h"
#include "features/content/model/content_data_kinds.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/inbox/model/inbox_data_kind.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/tasks/model/task_data_kind.h"
#include "support/coroutine_runner.h"
#include "support/database_test_support.h"
#include "support/test_runner.h"
#include "today_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Noon UTC on a day: that day in every zone the tests run under.
Instant noonOf(QDate day)
{
    return utcInstant(day, QTime(12, 0));
}

// An overview spanning yesterday, today, the next three days and the fourth, around `today`.
void fillAround(TodayFixture& fixture, QDate today)
{
    // Listed after today-low but expected before it, so the pending group cannot simply keep the
    // list's order.
    TaskItem dueTodayHigh = openTask(QStringLiteral("today-high"), today, TaskPriority::high, 2);
    // The only task here with a project, which is why p-new alone is expected among the projects
    // with tasks today.
    dueTodayHigh.projectId = QStringLiteral("p-new");
    // The days ahead are out of order on purpose and must come out as day1, day2, day3; day4 lies
    // past the window and day1-medium is not high priority. The finished tasks separate due day
    // from completion day: done-today was due a week ago and done-day2 is due in two days, yet
    // both count as completed today, while done-yesterday is due today but belongs to no group of
    // today.
    fixture.tasks.all.value = {
        openTask(QStringLiteral("overdue"), today.addDays(-1)),
        openTask(QStringLiteral("today-low"), today, TaskPriority::low, 1),
        dueTodayHigh,
        openTask(QStringLiteral("day3"), today.addDays(3), TaskPriority::high),
        openTask(QStringLiteral("day1"), today.addDays(1), TaskPriority::high),
        openTask(QStringLiteral("day2"), today.addDays(2), TaskPriority::high),
        openTask(QStringLiteral("day4"), today.addDays(4), TaskPriority::high),
        openTask(QStringLiteral("day1-medium"), today.addDays(1)),
        completedTask(QStringLiteral("done-today"), today.addDays(-7), noonOf(today)),
        completedTask(QStringLiteral("done-yesterday"), today, noonOf(today.addDays(-1))),
        completedTask(QStringLiteral("done-day2"), today.addDays(2), noonOf(today)),
    };
    // The planned project has the highest number, 9, and must still be left out. Of the active
    // ones p-new with 5 comes before p-old with 1, the reverse of the list.
    fixture.projects.all.value = {
        projectNamed(QStringLiteral("p-old"), ProjectStatus::active, 1),
        projectNamed(QStringLiteral("p-planned"), ProjectStatus::planned, 9),
        projectNamed(QStringLiteral("p-new"), ProjectStatus::active, 5),
    };
    // One answer per project, in the order of the list above. Only m1, m2 and m3 belong to the
    // coming days: m-today is too early, m4 too late, m-done is completed and m-undated has no
    // day. They come from two projects, so the group has to be sorted by day after joining.
    fixture.answerMilestones({
        {milestoneOf(QStringLiteral("m-today"), QStringLiteral("p-old"), today),
         milestoneOf(QStringLiteral("m3"), QStringLiteral("p-old"), today.addDays(3)),
         milestoneOf(QStringLiteral("m1"), QStringLiteral("p-old"), today.addDays(1), MilestoneStatus::inProgress)},
        {milestoneOf(QStringLiteral("m-done"), QStringLiteral("p-planned"), today.addDays(2), MilestoneStatus::completed),
         milestoneOf(QStringLiteral("m-undated"), QStringLiteral("p-planned"))},
        {milestoneOf(QStringLiteral("m4"), QStringLiteral("p-new"), today.addDays(4)),
         milestoneOf(QStringLiteral("m2"), QStringLiteral("p-new"), today.addDays(2))},
    });
    // Each group has near misses: rec-recorded is past recording, rec-tomorrow has the wrong day,
    // pub-published is already out and pub-yesterday is a day early. An idea planned for today
    // does count as a recording.
    fixture.contents.all.value = {
        contentItem(QStringLiteral("rec-idea"), ContentStage::idea, today),
        contentItem(QStringLiteral("rec-recorded"), ContentStage::recorded, today),
        contentItem(QStringLiteral("rec-tomorrow"), ContentStage::awaitingRecording, today.addDays(1)),
        contentItem(QStringLiteral("rec-awaiting"), ContentStage::awaitingRecording, today),
        contentItem(QStringLiteral("pub-today"), ContentStage::awaitingPublish, std::nullopt, today),
        contentItem(QStringLiteral("pub-published"), ContentStage::published, std::nullopt, today),
        contentItem(QStringLiteral("pub-yesterday"), ContentStage::awaitingPublish, std::nullopt, today.addDays(-1)),
    };
}

// Deriving from the fixture settles the lifetimes: the session, repository and clock exist before
// the view model is made and outlive it, because a base is built before and destroyed after the
// members of the derived struct.
struct TodayViewModelUnderTest : TodayFixture {
    TodayViewModelUnderTest()
    {
        viewModel = std::make_unique<TodayViewModel>(session, repository, taskChanges, changes, clock);
    }

    // Waits for the loads started by a sign-in or a notice.
    bool settled() { return QTest::qWaitFor([this] { return !viewModel->isLoading(); }); }

    std::unique_ptr<TodayViewModel> viewModel;
};

} // namespace

class TodayViewModelTest : public QObject {
    Q_OBJECT

private slots:
    // Weeks with a daylight-saving change in New York (8 March, 1 November) and Berlin (29 March,
    // 25 October): the third day ahead is in the window and two days ahead is two days ahead.
    void everyGroupCountsCalendarDays_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::newRow("an ordinary week") << QDate(2026, 3, 3);
        // From midnight on 7 March to midnight on 10 March is 71 hours in New York. Whole days
        // taken from hours would give 71 / 24 = 2 and place the third day two days ahead.
        QTest::newRow("New York springs forward tomorrow") << QDate(2026, 3, 7);
        QTest::newRow("Berlin springs forward the day after tomorrow") << QDate(2026, 3, 27);
        QTest::newRow("Berlin falls back tomorrow") << QDate(2026, 10, 24);
        // Here the same span is 73 hours. Midnight plus 72 hours is 23:00 on 2 November, so a
        // window measured in hours would lose the third day.
        QTest::newRow("New York falls back tomorrow") << QDate(2026, 10, 31);
    }

    void everyGroupCountsCalendarDays()
    {
        QFETCH(QDate, today);
        TodayViewModelUnderTest fixture;
        // The clock moves before the sign-in, so the groups are formed around the same day as the
        // data.
        fixture.moveTo(today);
        fillAround(fixture, today);
        fixture.signIn();
        QVERIFY(fixture.settled());
        const TodayViewModel& viewModel = *fixture.viewModel;

        // done-today was due earlier still, but a completed task is never overdue.
        QCOMPARE(idsOf(viewModel.overdueTasks()), QStringList{"overdue"});
        QCOMPARE(idsOf(viewModel.todayPendingTasks()), (QStringList{"today-high", "today-low"}));
        QCOMPARE(idsOf(viewModel.todayCompletedTasks()), (QStringList{"done-today", "done-day2"}));
        QCOMPARE(idsOf(viewModel.importantTasksDueSoon()), (QStringList{"day1", "day2", "day3"}));
        QCOMPARE(idsOf(viewModel.milestonesDueSoon()), (QStringList{"m1", "m2", "m3"}));
        QCOMPARE(idsOf(viewModel.plannedRecordingToday()), (QStringList{"rec-idea", "rec-awaiting"}));
        QCOMPARE(idsOf(viewModel.plannedPublishingToday()), QStringList{"pub-today"});
        QCOMPARE(idsOf(viewModel.activeProjects()), (QStringList{"p-new", "p-old"}));
        QCOMPARE(viewModel.projectIdsWithTasksToday(), QSet<QString>{"p-new"});
    }

    void theGroupsMoveWithTheDayWithoutAReload()
    {
        TodayViewModelUnderTest fixture;
        fillAround(fixture, TodayFixture::today);
        fixture.signIn();
        QVERIFY(fixture.settled());

        // Only the clock moves; the loaded lists stay as they are.
        fixture.passLocalMidnight();

        // Yesterday's pending tasks join the overdue one. The window moves on by a day: day1 is
        // now due today and drops out, while day4 becomes the third day ahead and comes in.
        QCOMPARE(idsOf(fixture.viewModel->overdueTasks()), (QStringList{"overdue", "today-high", "today-low"}));
        QCOMPARE(idsOf(fixture.viewModel->importantTasksDueSoon()), (QStringList{"day2", "day3", "day4"}));
        // Still the one load from signing in, so the regrouping worked on the overview already
        // held.
        QCOMPARE(fixture.tasks.all.calls, 1);
    }

    void lookUpsAnswerFromTheLoadedOverview()
    {
        TodayViewModelUnderTest fixture;
        fillAround(fixture, TodayFixture::today);
        fixture.signIn();
        QVERIFY(fixture.settled());
        const TodayViewModel& viewModel = *fixture.viewModel;

        QCOMPARE(viewModel.projectName(QStringLiteral("p-new")), QStringLiteral("Project p-new"));
        QCOMPARE(viewModel.contentTitle(QStringLiteral("pub-today")), QStringLiteral("Content pub-today"));
        QCOMPARE(viewModel.milestoneTitle(QStringLiteral("m2")), QStringLiteral("Milestone m2"));
        // An id that is not in the overview gives nullopt rather than an empty name, so a caller
        // can tell the two apart.
        QCOMPARE(viewModel.projectName(QStringLiteral("gone")), std::nullopt);
        QCOMPARE(viewModel.contentTitle(QStringLiteral("gone")), std::nullopt);
        QCOMPARE(viewModel.milestoneTitle(QStringLiteral("gone")), std::nullopt);
        // In loaded order, m4 before m2, unlike the due-soon group, which is sorted by day.
        QCOMPARE(idsOf(viewModel.milestonesForProject(QStringLiteral("p-new"))), (QStringList{"m4", "m2"}));
        QVERIFY(viewModel.milestonesForProject(QStringLiteral("gone")).isEmpty());
    }

    void taskChangesRunOneAtATimeThenReload()
    {
        TodayViewModelUnderTest fixture;
        fixture.signIn();
        QVERIFY(fixture.settled());
        const TaskItem task = openTask(QStringLiteral("t1"), TodayFixture::today);
        // Holding the save keeps the first change running while the next two are tried.
        auto held = fixture.tasks.saved.holdNext();
        Started<void> completing(fixture.viewModel->setTaskCompleted(task, true));
        QVERIFY(fixture.viewModel->isBusy());

        // Dropped without a failure while the first change runs.
        await(fixture.viewModel->deleteTask(task));
        await(fixture.viewModel->createTask(titledInput(QStringLiteral("Film"))));
        // The log still has one entry: the dropped calls never reached the task source and were
        // not queued for later.
        QCOMPARE(fixture.tasks.log, QStringList{"setCompleted:t1:true"});

        held->complete(task);
        completing.result();
        QVERIFY(!fixture.viewModel->isBusy());
        // One load from signing in and one after the change. The dropped calls add none.
        QCOMPARE(fixture.tasks.all.calls, 2);

        await(fixture.viewModel->createTask(titledInput(QStringLiteral("Film"))));
        await(fixture.viewModel->updateTask(QStringLiteral("t1"), titledInput(QStringLiteral("Edit"))));
        await(fixture.viewModel->deleteTask(task));
        QCOMPARE(fixture.tasks.log,
                 (QStringList{"setCompleted:t1:true", "create:Film", "update:t1", "remove:t1"}));
        // The three further changes reload once each: 2 + 3 = 5.
        QCOMPARE(fixture.tasks.all.calls, 5);
    }

    void aFailedTaskChangeReachesTheCallerWithoutAReload()
    {
        TodayViewModelUnderTest fixture;
        fixture.signIn();
        QVERIFY(fixture.settled());
        fixture.tasks.saved.failNext(QStringLiteral("Task does not exist for this user."));
        // The failure is thrown to whoever asked for the change. It is kept out of the view
        // model's own error, which a failed load sets, and the busy flag has to be cleared on this
        // path as well or every later change would be dropped.
        QCOMPARE(messageOf<StateError>([&] {
                     await(fixture.viewModel->setTaskCompleted(openTask(QStringLiteral("gone"), TodayFixture::today),
                                                               true));
                 }),
                 QStringLiteral("Task does not exist for this user."));
        QVERIFY(!fixture.viewModel->isBusy());
        QVERIFY(!fixture.viewModel->hasError());
        QCOMPARE(fixture.tasks.all.calls, 1);
    }

    void loadsFollowTheSessionAndTheAnnouncements()
    {
        TodayViewModelUnderTest fixture;
        fillAround(fixture, TodayFixture::today);
        // With nobody signed in there is nothing to load, so the announcement is ignored.
        fixture.changes.announce({taskDataKind});
        QCOMPARE(fixture.tasks.all.calls, 0);

        fixture.signIn();
        QVERIFY(fixture.settled());
        QCOMPARE(fixture.viewModel->overview().tasks().size(), fixture.tasks.all.value.size());
        // Signing in again as the same user is no change of user and must not load again.
        fixture.signIn();
        QCOMPARE(fixture.tasks.all.calls, 1);

        fixture.changes.announce({taskDataKind});
        QVERIFY(fixture.settled());
        QCOMPARE(fixture.tasks.all.calls, 2);

        // Another user sees none of the first user's overview, not even while their own loads.
        auto held = fixture.tasks.all.holdNext();
        fixture.signIn(TodayFixture::userB);
        QVERIFY(fixture.viewModel->overview().tasks().isEmpty());
        QVERIFY(fixture.viewModel->todayPendingTasks().isEmpty());
        held->complete({openTask(QStringLiteral("b's"), TodayFixture::today)});
        QVERIFY(fixture.settled());
        QCOMPARE(idsOf(fixture.viewModel->todayPendingTasks()), QStringList{"b's"});

        fixture.signOut();
        QVERIFY(fixture.viewModel->overview().tasks().isEmpty());
        QVERIFY(fixture.viewModel->todayPendingTasks().isEmpty());
        // The count stays at 3, which is A's two loads and B's one: after signing out,
        // announcements are ignored again.
        fixture.changes.announce({taskDataKind});
        QCOMPARE(fixture.tasks.all.calls, 3);

        // Once disposed, the view model no longer reacts to the session, so the sign-in below
        // starts nothing.
        fixture.viewModel->dispose();
        fixture.signIn();
        QCOMPARE(fixture.tasks.all.calls, 3);
    }

    // The overview shows tasks, projects, milestones and content items.
    void everyKindItShowsReloadsIt_data()
    {
        QTest::addColumn<DataKind>("kind");
        // 2 is the sign-in load plus a reload, 1 means the announcement was ignored. Counting task
        // reads works for every kind, as a reload reads all the lists again.
        QTest::addColumn<int>("loads");
        QTest::newRow("tasks") << taskDataKind << 2;
        QTest::newRow("projects") << projectDataKind << 2;
        QTest::newRow("milestones") << milestoneDataKind << 2;
        QTest::newRow("content items") << contentDataKind << 2;
        QTest::newRow("content sync statuses") << contentSyncStatusDataKind << 1;
        QTest::newRow("inbox items") << inboxItemDataKind << 1;
    }

    void everyKindItShowsReloadsIt()
    {
        QFETCH(DataKind, kind);
        QFETCH(int, loads);
        TodayViewModelUnderTest fixture;
        fixture.signIn();
        QVERIFY(fixture.settled());
        fixture.changes.announce({kind});
        QVERIFY(fixture.settled());
        QCOMPARE(fixture.tasks.all.calls, loads);
    }

    void aLoadEndingAfterSignOutLeavesTheEmptyOverview()
    {
        TodayViewModelUnderTest fixture;
        fixture.tasks.all.value = {openTask(QStringLiteral("a's"), TodayFixture::today)};
        // Keeps the load open across the sign-out, so that its answer comes too late.
        const auto held = fixture.tasks.all.holdNext();
        fixture.signIn();
        fixture.signOut();
        held->complete(fixture.tasks.all.value);
        // Waits until the late answer has been delivered. Otherwise the checks below could pass
        // simply because it had not arrived yet.
        QTRY_COMPARE(fixture.tasks.all.answered, 1);
        QVERIFY(fixture.viewModel->overview().tasks().isEmpty());
        // The abandoned load must leave neither a loading flag nor an error behind for the
        // signed-out state.
        QVERIFY(!fixture.viewModel->isLoading());
        QVERIFY(!fixture.viewModel->hasError());
    }

    void aFailedLoadKeepsThePreviousOverview()
    {
        TodayViewModelUnderTest fixture;
        fillAround(fixture, TodayFixture::today);
        fixture.signIn();
        QVERIFY(fixture.settled());
        // Only the content read fails, while tasks and projects answer as before. One failed part
        // fails the whole load, and nothing of it replaces the old overview.
        fixture.contents.all.failNext(QStringLiteral("disk I/O error"));
        // refresh() does not throw on a failed load, unlike the task changes; the failure is read
        // from error() afterwards.
        await(fixture.viewModel->refresh());
        QCOMPARE(failureMessage(fixture.viewModel->error()), QStringLiteral("disk I/O error"));
        QCOMPARE(fixture.viewModel->overview().tasks().size(), fixture.tasks.all.value.size());
        QCOMPARE(idsOf(fixture.viewModel->todayPendingTasks()), (QStringList{"today-high", "today-low"}));
    }
};

CORVADI_TEST(TodayViewModelTest)
#include "today_view_model_test.moc"
