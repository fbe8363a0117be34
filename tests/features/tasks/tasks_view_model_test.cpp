/*
 * Tests TasksViewModel over scripted repositories: how one full load is sorted into filters and
 * today's counts, how the date filter loads its day separately, and what becomes of loads and
 * changes that overlap, fail or outlast their session. A test sets a repository's value, or makes
 * its next answer fail or wait, then runs a coroutine to its end with await or leaves it running
 * in a Started. Held answers let the test choose the order in which overlapping work ends. Call
 * counts matter as much as the lists, since they show whether a result came from memory or from a
 * new load.
 */
#include "core/platform/clock.h"
#include "features/content/model/content_data_kinds.h"
#include "features/planning/planning_fixture.h"
#include "features/planning/view_model_fixture.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/tasks/model/task_data_kind.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Fixture = ViewModelFixture;

// A day's mix: three open tasks today in priority and creation order c, b, a; one tomorrow; one
// overdue; one completed today though scheduled last week; one completed early this morning UTC.
QList<TaskItem> mixedTasks()
{
    const QDate today = Fixture::today;
    // Listed out of display order so that sorting is visible: b and c are both high, and c comes
    // first because its creation number is 0 against 2. The overdue e belongs to neither today nor
    // future. Task g is planned for today but was finished two days ago, so today's completed
    // count is 1, from f alone.
    return {
        openTask(QStringLiteral("a"), today, TaskPriority::low, 1),
        openTask(QStringLiteral("b"), today, TaskPriority::high, 2),
        openTask(QStringLiteral("c"), today, TaskPriority::high, 0),
        openTask(QStringLiteral("d"), today.addDays(1), TaskPriority::low, 3),
        openTask(QStringLiteral("e"), today.addDays(-1), TaskPriority::high, 4),
        completedTask(QStringLiteral("f"), today.addDays(-7), utcInstant(today, QTime(11, 0))),
        completedTask(QStringLiteral("g"), today, utcInstant(today.addDays(-2), QTime(9, 0))),
    };
}

struct TasksViewModelUnderTest : Fixture {
    explicit TasksViewModelUnderTest(bool signedIn = true)
    {
        // Set before signing in and before the view model is built, so its first load already
        // reads this mix. Pass false for signedIn to put other tasks in place before anything is
        // loaded.
        tasks.all.value = mixedTasks();
        if (signedIn) {
            signIn();
        }
        viewModel = std::make_unique<TasksViewModel>(session, tasks, taskChanges, changes, clock);
    }

    // Waits for the loads started by the constructor or a notification.
    bool settled() { return QTest::qWaitFor([this] { return !viewModel->isLoading(); }); }

    // A member of the derived struct, so it is destroyed before the session, repositories and
    // clock in the base that it was built with.
    std::unique_ptr<TasksViewModel> viewModel;
};

} // namespace

class TasksViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void filtersShowTheirTasksInDisplayOrder_data()
    {
        QTest::addColumn<TaskFilter>("filter");
        QTest::addColumn<QStringList>("expected");
        // Both high tasks come before the low a, although a was created before b. The overdue e is
        // left out.
        QTest::newRow("today: open, today, high before low, earlier first")
            << TaskFilter::today << QStringList{"c", "b", "a"};
        QTest::newRow("future: open, after today") << TaskFilter::future << QStringList{"d"};
        // Ordered by the day of completion and not by the planned day: g was finished on 1 March
        // and f on 3 March, yet f comes first because it was planned a week ago.
        QTest::newRow("completed: any date, earlier day first") << TaskFilter::completed << QStringList{"f", "g"};
    }

    void filtersShowTheirTasksInDisplayOrder()
    {
        QFETCH(TaskFilter, filter);
        QFETCH(QStringList, expected);
        TasksViewModelUnderTest fixture;
        QVERIFY(fixture.settled());
        fixture.viewModel->setFilter(filter);
        QCOMPARE(fixture.viewModel->filter(), filter);
        QCOMPARE(idsOf(fixture.viewModel->visibleTasks()), expected);
        // The item model behind the page and the plain list must give the same tasks in the same
        // order.
        QCOMPARE(fixture.viewModel->visibleTaskModel()->items(), fixture.viewModel->visibleTasks());
        // One call in total: changing the filter sorts what is already loaded and asks the
        // repository for nothing.
        QCOMPARE(fixture.tasks.all.calls, 1);
    }

    // Completion counts by the local day of the completion instant, so it depends on the zone.
    void todayCountsFollowTheLocalDay_data()
    {
        QTest::addColumn<QDateTime>("completedAt");
        QTest::addColumn<QStringList>("countedIn");
        const QDate today = Fixture::today;
        // 11:00 UTC on 3 March is 19:00 in Shanghai and 06:00 in New York, the same day in all
        // three zones.
        QTest::newRow("this morning everywhere")
            << QDateTime(today, QTime(11, 0), Qt::UTC) << QStringList{"UTC", "Asia/Shanghai", "America/New_York"};
        // New York is five hours behind UTC on this date, so 04:30 UTC on 3 March is 23:30 on 2
        // March there. In Shanghai it is 12:30 on 3 March.
        QTest::newRow("04:30 UTC is still yesterday in New York")
            << QDateTime(today, QTime(4, 30), Qt::UTC) << QStringList{"UTC", "Asia/Shanghai"};
        // Shanghai is eight hours ahead, so 20:00 UTC on 2 March is 04:00 on 3 March there, while
        // the other two zones are still on 2 March.
        QTest::newRow("yesterday 20:00 UTC is today in Shanghai")
            << QDateTime(today.addDays(-1), QTime(20, 0), Qt::UTC) << QStringList{"Asia/Shanghai"};
        // 23:00 UTC on 3 March is 07:00 on 4 March in Shanghai and 18:00 on 3 March in New York.
        QTest::newRow("tonight 23:00 UTC is tomorrow in Shanghai")
            << QDateTime(today, QTime(23, 0), Qt::UTC) << QStringList{"UTC", "America/New_York"};
    }

    void todayCountsFollowTheLocalDay()
    {
        QFETCH(QDateTime, completedAt);
        QFETCH(QStringList, countedIn);
        TasksViewModelUnderTest fixture(false);
        const QDate today = Fixture::today;
        // The completed task was planned a week ago, so nothing but the instant of its completion
        // can make it count for today.
        fixture.tasks.all.value = {
            openTask(QStringLiteral("open1"), today),
            openTask(QStringLiteral("open2"), today),
            openTask(QStringLiteral("open3"), today),
            completedTask(QStringLiteral("done"), today.addDays(-7), instant::fromDateTime(completedAt)),
        };
        fixture.signIn();
        QVERIFY(fixture.settled());

        // The expected result depends on the zone the process runs in, taken from TZ. It has to be
        // one of the three names used in the rows; with another value each row expects no
        // completed task.
        const bool counted = countedIn.contains(QString::fromLocal8Bit(qgetenv("TZ")));
        QCOMPARE(fixture.viewModel->todayPendingCount(), 3);
        QCOMPARE(fixture.viewModel->todayCompletedCount(), counted ? 1 : 0);
        // One completed of four tasks gives 1 / (3 + 1) = 0.25, and none completed gives 0.
        QCOMPARE(fixture.viewModel->todayProgress(), counted ? 0.25 : 0.0);
    }

    void theDayMovesAtLocalMidnightWithoutAReload()
    {
        TasksViewModelUnderTest fixture(false);
        fixture.tasks.all.value = {openTask(QStringLiteral("tomorrow"), Fixture::today.addDays(1))};
        fixture.signIn();
        QVERIFY(fixture.settled());
        fixture.viewModel->setFilter(TaskFilter::future);
        QCOMPARE(idsOf(fixture.viewModel->visibleTasks()), QStringList{"tomorrow"});

        // Moves the clock's day from 3 to 4 March, which turns the task planned for the 4th from a
        // future one into one of today.
        fixture.passLocalMidnight();

        QVERIFY(fixture.viewModel->visibleTasks().isEmpty());
        fixture.viewModel->setFilter(TaskFilter::today);
        QCOMPARE(idsOf(fixture.viewModel->visibleTasks()), QStringList{"tomorrow"});
        QCOMPARE(fixture.viewModel->todayPendingCount(), 1);
        // Still the first load: the new day sorts the tasks in memory again.
        QCOMPARE(fixture.tasks.all.calls, 1);
        // The selected day stays where it was.
        QCOMPARE(fixture.viewModel->selectedDate(), Fixture::today);
    }

    // The lists and counts are kept between loads, so every way the data changes must replace them.
    void eachLoadSortsTheTasksAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a mutation") << "mutation";
        QTest::newRow("a sync pass") << "sync";
        QTest::newRow("a sign-out") << "sign-out";
    }

    void eachLoadSortsTheTasksAgain()
    {
        QFETCH(QString, change);
        TasksViewModelUnderTest fixture;
        QVERIFY(fixture.settled());
        QCOMPARE(fixture.viewModel->todayPendingCount(), 3);
        QCOMPARE(fixture.viewModel->todayCompletedCount(), 1);
        const QDate today = Fixture::today;
        // Changes what the repository will answer next. The view model still holds the old mix,
        // with 3 pending and 1 completed, until one of the changes below makes it replace its
        // lists.
        fixture.tasks.all.value = {
            openTask(QStringLiteral("new"), today),
            completedTask(QStringLiteral("a"), today, utcInstant(today, QTime(12, 0))),
            completedTask(QStringLiteral("b"), today, utcInstant(today, QTime(12, 0))),
        };

        if (change == QLatin1String("mutation")) {
            // The reload after a mutation is part of the awaited coroutine, so no further wait is
            // needed.
            await(fixture.viewModel->create(titledInput(QStringLiteral("new"))));
        } else if (change == QLatin1String("sync")) {
            // An announcement starts its load without giving the caller anything to await, hence
            // the wait for it to settle.
            fixture.changes.announce({taskDataKind});
            QVERIFY(fixture.settled());
        } else {
            // Signing out empties the lists without a load, so the results can be read at once.
            fixture.signOut();
        }

        const bool signedIn = change != QLatin1String("sign-out");
        QCOMPARE(fixture.viewModel->todayPendingCount(), signedIn ? 1 : 0);
        QCOMPARE(fixture.viewModel->todayCompletedCount(), signedIn ? 2 : 0);
        // Read before the filter is changed, to check that the model which the page is showing was
        // refreshed too, and not just the lists sorted for a later filter.
        QCOMPARE(idsOf(fixture.viewModel->visibleTaskModel()->items()), signedIn ? QStringList{"new"} : QStringList());
        fixture.viewModel->setFilter(TaskFilter::completed);
        QCOMPARE(idsOf(fixture.viewModel->visibleTasks()), signedIn ? (QStringList{"a", "b"}) : QStringList());
    }

    void signedOutItHoldsNothingAndLoadsNothing()
    {
        TasksViewModelUnderTest fixture(false);
        // Watches from before the refresh and the announcement, so the counts below also show that
        // neither of them sent a signal while signed out.
        QSignalSpy changed(fixture.viewModel.get(), &TasksViewModel::changed);
        await(fixture.viewModel->refresh());
        fixture.changes.announce({taskDataKind});
        QCOMPARE(fixture.tasks.all.calls, 0);
        QVERIFY(fixture.viewModel->visibleTasks().isEmpty());
        QCOMPARE(fixture.viewModel->todayPendingCount(), 0);
        QCOMPARE(fixture.viewModel->todayCompletedCount(), 0);
        QCOMPARE(fixture.viewModel->todayProgress(), 0.0);

        // Switching to the date filter on the selected day still reaches the page.
        await(fixture.viewModel->showSelectedDate());
        QCOMPARE(fixture.viewModel->filter(), TaskFilter::date);
        QCOMPARE(changed.size(), 1);
        // A new day moves the selection and sends one more signal, but signed out it asks the
        // repository for no tasks, as the empty requestedDates shows.
        await(fixture.viewModel->selectDate(QDate(2025, 3, 10)));
        QCOMPARE(fixture.viewModel->selectedDate(), QDate(2025, 3, 10));
        QCOMPARE(changed.size(), 2);
        QVERIFY(fixture.tasks.requestedDates.isEmpty());
    }

    void onlyTheNewestFullLoadIsStored()
    {
        TasksViewModelUnderTest fixture;
        QVERIFY(fixture.settled());
        // Held answers are handed out in the order of the calls, so the first refresh waits for
        // first and the second for second.
        auto first = fixture.tasks.all.holdNext();
        auto second = fixture.tasks.all.holdNext();
        Started<void> firstRefresh(fixture.viewModel->refresh());
        Started<void> secondRefresh(fixture.viewModel->refresh());

        // The older load ends while the newer one is running. Its answer is dropped, the seven
        // tasks from before stay, and the loading state remains on for the newer load.
        first->complete({openTask(QStringLiteral("stale"), Fixture::today)});
        firstRefresh.result();
        QVERIFY(fixture.viewModel->isLoading());
        QCOMPARE(idsOf(fixture.viewModel->tasks()).size(), mixedTasks().size());

        second->complete({openTask(QStringLiteral("fresh"), Fixture::today)});
        secondRefresh.result();
        QVERIFY(!fixture.viewModel->isLoading());
        QCOMPARE(idsOf(fixture.viewModel->tasks()), QStringList{"fresh"});
    }

    void aLoadOfAnotherSessionStoresNothing_data()
    {
        QTest::addColumn<bool>("switchUser");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("sign-out") << false << QStringList{};
        QTest::newRow("another user") << true << QStringList{"b's"};
    }

    void aLoadOfAnotherSessionStoresNothing()
    {
        QFETCH(bool, switchUser);
        QFETCH(QStringList, expected);
        TasksViewModelUnderTest fixture(false);
        // Held before signing in, since the sign-in starts the load that is to come back late. The
        // value set next is what a second user's load would read.
        auto late = fixture.tasks.all.holdNext();
        fixture.tasks.all.value = {openTask(QStringLiteral("b's"), Fixture::today)};
        fixture.signIn();
        QVERIFY(fixture.viewModel->isLoading());

        if (switchUser) {
            fixture.signIn(Fixture::userB);
        } else {
            fixture.signOut();
            // Signing out empties the lists and ends the loading state at once.
            QVERIFY(!fixture.viewModel->isLoading());
        }
        late->complete({openTask(QStringLiteral("a's"), Fixture::today)});
        // Waits until the late answer has been handed out as well. Without this the checks could
        // pass simply because the old load had not come back yet.
        QTRY_COMPARE(fixture.tasks.all.answered, fixture.tasks.all.calls);
        QCOMPARE(idsOf(fixture.viewModel->tasks()), expected);
        QVERIFY(!fixture.viewModel->isLoading());
        QVERIFY(!fixture.viewModel->hasError());
    }

    void aFailedLoadIsKeptUntilTheNextLoadStarts()
    {
        TasksViewModelUnderTest fixture;
        QVERIFY(fixture.settled());
        fixture.tasks.all.failNext(QStringLiteral("disk I/O error"));
        await(fixture.viewModel->refresh());
        QCOMPARE(failureMessage(fixture.viewModel->error()), QStringLiteral("disk I/O error"));
        QVERIFY(fixture.viewModel->hasError());
        QVERIFY(!fixture.viewModel->isLoading());
        // A failed load leaves the tasks of the last good one in place.
        QCOMPARE(fixture.viewModel->tasks().size(), mixedTasks().size());

        // Holding the retry makes the moment between its start and its answer visible: the error
        // is already cleared there, before it is known whether the retry succeeds.
        auto held = fixture.tasks.all.holdNext();
        Started<void> retry(fixture.viewModel->refresh());
        QVERIFY(!fixture.viewModel->hasError());
        QVERIFY(fixture.viewModel->isLoading());
        // An empty answer is a valid result and replaces the old tasks, unlike the failure above.
        held->complete({});
        retry.result();
        QVERIFY(!fixture.viewModel->hasError());
        QVERIFY(fixture.viewModel->tasks().isEmpty());
    }

    void theDateFilterShowsTheDaysTasks()
    {
        TasksViewModelUnderTest fixture;
        QVERIFY(fixture.settled());
        const QDate day(2025, 3, 10);
        // The date filter has its own repository answer, separate from tasks.all. It is given out
        // of order so that the expected high, done, low can come from sorting alone; the completed
        // task is not moved to the end.
        fixture.tasks.forDate.value = {
            completedTask(QStringLiteral("done"), day, utcInstant(day, QTime(9, 0))),
            openTask(QStringLiteral("low"), day, TaskPriority::low),
            openTask(QStringLiteral("high"), day, TaskPriority::high),
        };
        await(fixture.viewModel->selectDate(day));
        QCOMPARE(fixture.viewModel->filter(), TaskFilter::date);
        QCOMPARE(fixture.viewModel->selectedDate(), day);
        QCOMPARE(fixture.tasks.requestedDates, QList<QDate>{day});
        QCOMPARE(idsOf(fixture.viewModel->visibleTasks()), (QStringList{"high", "done", "low"}));
        QVERIFY(!fixture.viewModel->isLoading());

        // A full load while the date filter is on reads the day again.
        await(fixture.viewModel->refresh());
        QCOMPARE(fixture.tasks.requestedDates, (QList<QDate>{day, day}));

        // Choosing the date filter again on the same day reloads it too.
        fixture.viewModel->setFilter(TaskFilter::date);
        // setFilter is not awaited here, so the third request is polled for.
        QTRY_COMPARE(fixture.tasks.requestedDates.size(), 3);
    }

    // Calendar days, not 24 hours: across the year end and both daylight-saving changes.
    void nextAndPreviousMoveByOneCalendarDay_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<bool>("next");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("31 December to 1 January") << QDate(2024, 12, 31) << true << QDate(2025, 1, 1);
        QTest::newRow("1 January back to 31 December") << QDate(2025, 1, 1) << false << QDate(2024, 12, 31);
        // In New York 9 March 2025 has 23 hours and 2 November has 25. Going back 24 hours from
        // midnight on 10 March would give 23:00 on 8 March, and going 24 hours on from midnight on
        // 2 November would give 23:00 on the same day.
        QTest::newRow("spring forward (New York)") << QDate(2025, 3, 9) << true << QDate(2025, 3, 10);
        QTest::newRow("back over spring forward") << QDate(2025, 3, 10) << false << QDate(2025, 3, 9);
        QTest::newRow("fall back (New York)") << QDate(2025, 11, 2) << true << QDate(2025, 11, 3);
        QTest::newRow("back over fall back") << QDate(2025, 11, 3) << false << QDate(2025, 11, 2);
    }

    void nextAndPreviousMoveByOneCalendarDay()
    {
        QFETCH(QDate, from);
        QFETCH(bool, next);
        QFETCH(QDate, expected);
        TasksViewModelUnderTest fixture;
        await(fixture.viewModel->selectDate(from));
        await(next ? fixture.viewModel->selectNextDate() : fixture.viewModel->selectPreviousDate());
        QCOMPARE(fixture.viewModel->selectedDate(), expected);
        // The last requested day must match the selected one, so the move has also loaded the new
        // day.
        QCOMPARE(fixture.tasks.requestedDates.constLast(), expected);
    }

    void onlyTheNewestDateLoadIsStored()
    {
        TasksViewModelUnderTest fixture;
        QVERIFY(fixture.settled());
        // Holds the load of 10 March, so that the load of 11 March, started later, ends first.
        auto late = fixture.tasks.forDate.holdNext();
        Started<void> first(fixture.viewModel->selectDate(QDate(2025, 3, 10)));
        fixture.tasks.forDate.value = {openTask(QStringLiteral("eleventh"), QDate(2025, 3, 11))};
        await(fixture.viewModel->selectDate(QDate(2025, 3, 11)));
        QVERIFY(!fixture.viewModel->isLoading());

        // The answer for the 10th comes when the 11th is already selected and shown. It must
        // neither replace the list nor turn the loading state on again.
        late->complete({openTask(QStringLiteral("tenth"), QDate(2025, 3, 10))});
        first.result();
        QCOMPARE(idsOf(fixture.viewModel->visibleTasks()), QStringList{"eleventh"});
        QVERIFY(!fixture.viewModel->isLoading());

        // A full load started meanwhile makes a running date load stale as well.
        auto overtaken = fixture.tasks.forDate.holdNext();
        Started<void> third(fixture.viewModel->selectDate(QDate(2025, 3, 12)));
        // The refresh also reads the selected day again, and that newer date load is the one that
        // counts. The failure of the older one, sent afterwards, must therefore not show up as an
        // error.
        await(fixture.viewModel->refresh());
        overtaken->fail(StateError(QStringLiteral("too late")));
        third.result();
        QVERIFY(!fixture.viewModel->hasError());
        // The selected day is now 12 March, but the scripted answer is still the one set for the
        // 11th, so this is what the refresh has stored.
        QCOMPARE(idsOf(fixture.viewModel->visibleTasks()), QStringList{"eleventh"});
    }

    void anAnnouncementOfTasksReloadsWhileSignedIn()
    {
        TasksViewModelUnderTest fixture;
        QVERIFY(fixture.settled());
        fixture.changes.announce({taskDataKind});
        QVERIFY(fixture.settled());
        // The first load and the one from the announcement.
        QCOMPARE(fixture.tasks.all.calls, 2);
        // Kinds it does not show leave it alone.
        fixture.changes.announce({projectDataKind, contentDataKind});
        QVERIFY(fixture.settled());
        QCOMPARE(fixture.tasks.all.calls, 2);

        // Once disposed, the view model follows neither announcements nor the session: even
        // another user signing in starts no load.
        fixture.viewModel->dispose();
        fixture.changes.announce({taskDataKind});
        fixture.signIn(Fixture::userB);
        QCOMPARE(fixture.tasks.all.calls, 2);
    }

    // Every announcement during a load may come from a change the load read before: one more load
    // follows, however many there were.
    void announcementsDuringALoadQueueOneMoreLoad_data()
    {
        QTest::addColumn<int>("announcements");
        QTest::newRow("one") << 1;
        QTest::newRow("many") << 5;
    }

    void announcementsDuringALoadQueueOneMoreLoad()
    {
        QFETCH(int, announcements);
        TasksViewModelUnderTest fixture;
        QVERIFY(fixture.settled());
        // The first load has ended, so running holds the second call and queued the third.
        auto running = fixture.tasks.all.holdNext();
        auto queued = fixture.tasks.all.holdNext();
        fixture.changes.announce({taskDataKind});
        QCOMPARE(fixture.tasks.all.calls, 2);
        for (int i = 0; i < announcements; ++i) {
            // A set of kinds that includes tasks counts as an announcement of tasks, even when it
            // names others as well.
            fixture.changes.announce({taskDataKind, projectDataKind});
        }
        // No announcement has started a load beside the running one, whether there was one or
        // five.
        QCOMPARE(fixture.tasks.all.calls, 2);

        running->complete({openTask(QStringLiteral("stale"), Fixture::today)});
        QTRY_COMPARE(fixture.tasks.all.calls, 3);
        // An announcement while the queued load runs asks for one more.
        fixture.changes.announce({taskDataKind});
        // Set before the queued load is answered, so the fourth call, made after it, reads "last".
        // The calls are then the first load, the running one, the queued one and this one, and the
        // count stays at 4 once all is settled.
        fixture.tasks.all.value = {openTask(QStringLiteral("last"), Fixture::today)};
        queued->complete({openTask(QStringLiteral("queued"), Fixture::today)});
        QTRY_COMPARE(fixture.tasks.all.calls, 4);
        QVERIFY(fixture.settled());
        QCOMPARE(fixture.tasks.all.calls, 4);
        QCOMPARE(idsOf(fixture.viewModel->visibleTasks()), QStringList{"last"});
    }

    // Another user signing in loads that user's tasks at once; an announced reload of the first
    // user's, running or queued, stores nothing of theirs.
    void aChangeOfUserOvertakesTheAnnouncedReloads()
    {
        TasksViewModelUnderTest fixture;
        QVERIFY(fixture.settled());
        auto running = fixture.tasks.all.holdNext();
        fixture.changes.announce({taskDataKind});
        // The second announcement arrives during the held load, so a reload for the first user is
        // waiting when the user changes.
        fixture.changes.announce({taskDataKind});
        fixture.tasks.all.value = {openTask(QStringLiteral("b's"), Fixture::today)};
        fixture.signIn(Fixture::userB);
        QVERIFY(fixture.settled());
        QCOMPARE(idsOf(fixture.viewModel->visibleTasks()), QStringList{"b's"});

        // The first user's load comes back after the second user's tasks are shown, and must not
        // replace them.
        running->complete({openTask(QStringLiteral("a's"), Fixture::today)});
        // As long as answers are outstanding the check below would prove nothing, so all of them
        // are waited for.
        QTRY_COMPARE(fixture.tasks.all.answered, fixture.tasks.all.calls);
        QVERIFY(fixture.settled());
        QCOMPARE(idsOf(fixture.viewModel->visibleTasks()), QStringList{"b's"});

        fixture.signOut();
        fixture.changes.announce({taskDataKind});
        QVERIFY(fixture.viewModel->visibleTasks().isEmpty());
    }

    void oneMutationAtATimeThenAReload()
    {
        TasksViewModelUnderTest fixture;
        QVERIFY(fixture.settled());
        // Holds the answer to the creation, which keeps the view model busy while two more changes
        // are tried.
        auto held = fixture.tasks.saved.holdNext();
        const TaskCreateInput input = titledInput(QStringLiteral("Film"));
        Started<void> first(fixture.viewModel->create(input));
        QVERIFY(fixture.viewModel->isBusy());

        // While one change runs, others return without reaching the repository. They are dropped
        // and not queued: after the creation has ended, the log gains just the entry of the later
        // remove.
        await(fixture.viewModel->remove(openTask(QStringLiteral("x"), Fixture::today)));
        await(fixture.viewModel->update(QStringLiteral("x"), input));
        QCOMPARE(fixture.tasks.log, QStringList{"create:Film"});

        held->complete(openTask(QStringLiteral("new"), Fixture::today));
        first.result();
        QVERIFY(!fixture.viewModel->isBusy());
        // The first load and the reload after the creation. The two dropped changes have caused
        // none.
        QCOMPARE(fixture.tasks.all.calls, 2);

        await(fixture.viewModel->remove(openTask(QStringLiteral("x"), Fixture::today)));
        QCOMPARE(fixture.tasks.log, (QStringList{"create:Film", "remove:x"}));
        QCOMPARE(fixture.tasks.all.calls, 3);
    }

    void aFailedMutationReachesTheCallerWithoutAReload()
    {
        TasksViewModelUnderTest fixture;
        QVERIFY(fixture.settled());
        fixture.tasks.saved.failNext(QStringLiteral("Task does not exist for this user."));
        // The repository's failure is thrown to whoever awaits the change. It ends the busy state
        // but is not stored as the view model's error, which belongs to loads, and the tasks are
        // not read again.
        QCOMPARE(messageOf<StateError>([&] { await(fixture.viewModel->update(QStringLiteral("gone"), TaskCreateInput{})); }),
                 QStringLiteral("Task does not exist for this user."));
        QVERIFY(!fixture.viewModel->isBusy());
        QVERIFY(!fixture.viewModel->hasError());
        QCOMPARE(fixture.tasks.all.calls, 1);
    }

    void destroyedWhileWaiting()
    {
        TasksViewModelUnderTest fixture;
        QVERIFY(fixture.settled());
        // One answer of each kind is held, so that a full load, a date load and a change are all
        // suspended when the view model goes away.
        auto load = fixture.tasks.all.holdNext();
        auto day = fixture.tasks.forDate.holdNext();
        auto mutation = fixture.tasks.saved.holdNext();
        Started<void> refresh(fixture.viewModel->refresh());
        Started<void> select(fixture.viewModel->selectDate(QDate(2025, 3, 4)));
        Started<void> create(fixture.viewModel->create(TaskCreateInput{}));
        // Destroyed before any of the answers arrives. The three coroutines resume afterwards and
        // must end without using the view model.
        fixture.viewModel.reset();

        load->complete({});
        day->complete({});
        mutation->complete(TaskItem());
        refresh.result();
        select.result();
        create.result();
        // The first load and the refresh. The change would normally be followed by a reload, which
        // must not start once the view model is gone.
        QCOMPARE(fixture.tasks.all.calls, 2);
    }
};

CORVADI_TEST(TasksViewModelTest)
#include "tasks_view_model_test.moc"
