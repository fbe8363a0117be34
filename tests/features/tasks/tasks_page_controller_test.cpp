/*
 * Drives a TasksPageController through its public calls and checks the rows, texts, page state and
 * action outcomes it reports. Every test body builds its own TasksPageFixture, so no state passes
 * from one test to the next. The fixture's task and project sources give answers the test sets,
 * holds back or makes fail, and they count calls and log writes. Work finishes asynchronously, so
 * a test starts an action, waits with a QTRY macro or await, and then compares. Spies and held
 * answers must be in place before the action they observe.
 */
#include "support/coroutine_runner.h"
#include "support/test_runner.h"
#include "tasks_page_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Keeps the order of rows(), so a comparison with a list checks the sorting as well as which tasks
// are shown.
QStringList rowIds(const TasksPageController& controller)
{
    QStringList ids;
    for (const TaskRow& row : controller.rows()) {
        ids << row.task.id;
    }
    return ids;
}

QStringList segmentLabels(const TasksPageController& controller)
{
    // Each choice is a QVariant wrapping a map. A choice without a "label" key would add an empty
    // string here, so it would show up as a mismatch and not be skipped.
    QStringList labels;
    for (const QVariant& segment : controller.filterChoices()) {
        labels << segment.toMap().value(QStringLiteral("label")).toString();
    }
    return labels;
}

// The outcome of the page's last action.
ActionOutcome lastOutcome(const QSignalSpy& outcomes)
{
    // Needs at least one recorded signal, because last() on an empty spy is undefined. Callers
    // therefore wait for the count to reach 1 first. The outcome is the signal's first argument.
    return outcomes.last().first().value<ActionOutcome>();
}

// Finishes without suspending. Together with emptyContents it fills the callbacks of the
// controller that the last test builds by hand.
QCoro::Task<> succeeding()
{
    co_return;
}

QCoro::Task<QList<ContentItem>> emptyContents()
{
    co_return {};
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table instead, and the
// slot of the same name without the suffix then runs once per row, with a new fixture each time.
class TasksPageControllerTest : public QObject {
    Q_OBJECT

private slots:
    void rowsCarryTheirLabelsInDisplayOrder()
    {
        TasksPageFixture fixture;
        seedWeek(fixture);
        QCOMPARE(rowIds(*fixture.controller), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        const TaskRow& linked = fixture.controller->rows().first();
        QCOMPARE(linked.projectName, QStringLiteral("短视频系列"));
        QCOMPARE(linked.milestoneTitle, QStringLiteral("第一季"));
        QCOMPARE(linked.contentTitle, QStringLiteral("开箱视频"));
        QCOMPARE(linked.dateLabel, QStringLiteral("今天"));
        QCOMPARE(linked.priorityLabel(), QStringLiteral("高优先级"));
        // The second row has no links. QCOMPARE treats a null and an empty QString as equal, so
        // these checks accept either form of "no text".
        const TaskRow& plain = fixture.controller->rows().last();
        QCOMPARE(plain.projectName, QString());
        QCOMPARE(plain.milestoneTitle, QString());
        QCOMPARE(plain.notes(), QString());

        // A project that is gone leaves no tag.
        fixture.projects.all.value = {};
        // Just the projects are reloaded. The name must vanish from a task row without the tasks
        // being read again.
        await(fixture.projectsViewModel->refresh());
        QCOMPARE(fixture.controller->rows().first().projectName, QString());
    }

    void summaryAndSegmentsCountOverAllTasks()
    {
        TasksPageFixture fixture;
        seedWeek(fixture);
        TasksPageController& controller = *fixture.controller;
        // Progress is 1 completed out of 2 pending plus 1 completed, so 33%. The one task counted
        // under the future segment stays out of that sum: with it, 1 of 4 would read 25%.
        QCOMPARE(controller.pendingText(), QStringLiteral("2"));
        QCOMPARE(controller.completedText(), QStringLiteral("1"));
        QCOMPARE(controller.progressText(), QStringLiteral("33%"));
        QCOMPARE(segmentLabels(controller),
                 (QStringList{QStringLiteral("今日 2"), QStringLiteral("未来 1"), QStringLiteral("已完成 1"),
                              QStringLiteral("按日期")}));

        // Switching the filter replaces the rows but must leave the segment counts alone, so the
        // first segment still says 2 while the list shows just the completed task.
        controller.chooseFilter(int(TaskFilter::completed));
        QCOMPARE(rowIds(controller), QStringList{QStringLiteral("done")});
        QCOMPARE(segmentLabels(controller).first(), QStringLiteral("今日 2"));
    }

    void progressRoundsHalvesUp_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("completed");
        QTest::addColumn<QString>("text");
        // With no tasks the total is zero, and the text must still be 0% and not the result of a
        // division by zero.
        QTest::newRow("nothing") << 0 << 0 << "0%";
        QTest::newRow("a third") << 2 << 1 << "33%";
        QTest::newRow("two thirds") << 1 << 2 << "67%";
        QTest::newRow("a half") << 1 << 1 << "50%";
        // 1 of 8 is 12.5%, the one row that lies exactly on a half percent. Truncation or rounding
        // half to even would give 12%.
        QTest::newRow("one of eight") << 7 << 1 << "13%";
    }

    void progressRoundsHalvesUp()
    {
        QFETCH(int, open);
        QFETCH(int, completed);
        QFETCH(QString, text);
        TasksPageFixture fixture;
        QList<TaskItem> tasks;
        // All tasks are dated today because a later open task would not count towards progress.
        // The index keeps the ids distinct, as o0, o1 and so on.
        for (int index = 0; index < open; ++index) {
            tasks << openTask(QStringLiteral("o%1").arg(index), ViewModelFixture::today);
        }
        for (int index = 0; index < completed; ++index) {
            tasks << completedTask(QStringLiteral("c%1").arg(index), ViewModelFixture::today,
                                   utcInstant(ViewModelFixture::today, QTime(9, 0)));
        }
        fixture.tasks.all.value = tasks;
        // The fixture was built before the list was set, so the controller sees these tasks after
        // a reload.
        fixture.reloadAll();
        QCOMPARE(fixture.controller->progressText(), text);
    }

    void emptyStateFollowsTheFilter_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("today") << int(TaskFilter::today) << "今天还没有待办" << "创建一个任务，开始今天的工作。";
        QTest::newRow("future") << int(TaskFilter::future) << "没有未来任务" << "需要提前安排的事情会显示在这里。";
        QTest::newRow("completed") << int(TaskFilter::completed) << "还没有完成记录" << "完成任务后，可以在这里回顾。";
        // The date filter opens on the fixture's today, 3 March 2025, which is why this row
        // expects that day in its title.
        QTest::newRow("date") << int(TaskFilter::date) << "3月3日没有任务" << "选择其他日期，或为这一天创建任务。";
    }

    void emptyStateFollowsTheFilter()
    {
        QFETCH(int, filter);
        QFETCH(QString, title);
        QFETCH(QString, message);
        TasksPageFixture fixture;
        fixture.controller->chooseFilter(filter);
        // Choosing a filter can start a load, so the texts are compared once it has ended. The
        // fixture is not seeded, which leaves every filter empty.
        QTRY_VERIFY(!fixture.tasksViewModel->isLoading());
        QCOMPARE(fixture.controller->emptyTitle(), title);
        QCOMPARE(fixture.controller->emptyMessage(), message);
        QCOMPARE(fixture.controller->showsDateNavigator(), filter == int(TaskFilter::date));
    }

    // Run under America/New_York too, where these days are 23 and 25 hours long.
    void dayNavigationCrossesDaylightSavingChanges_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("step");
        QTest::addColumn<QDate>("to");
        QTest::newRow("into summer time") << QDate(2026, 3, 7) << 1 << QDate(2026, 3, 8);
        QTest::newRow("out of the short day") << QDate(2026, 3, 8) << 1 << QDate(2026, 3, 9);
        // Stepping back by 24 hours from midnight on 9 March would reach 23:00 on 7 March, because
        // 8 March has 23 hours there. The step has to count calendar days or it skips one.
        QTest::newRow("back into the short day") << QDate(2026, 3, 9) << -1 << QDate(2026, 3, 8);
        QTest::newRow("into the long day") << QDate(2026, 10, 31) << 1 << QDate(2026, 11, 1);
        // The opposite case: 24 hours after midnight on 1 November is 23:00 on the same day, so a
        // step in hours would not change the date at all.
        QTest::newRow("out of the long day") << QDate(2026, 11, 1) << 1 << QDate(2026, 11, 2);
        QTest::newRow("back before the long day") << QDate(2026, 11, 2) << -1 << QDate(2026, 11, 1);
        QTest::newRow("new year") << QDate(2026, 12, 31) << 1 << QDate(2027, 1, 1);
    }

    void dayNavigationCrossesDaylightSavingChanges()
    {
        QFETCH(QDate, from);
        QFETCH(int, step);
        QFETCH(QDate, to);
        TasksPageFixture fixture;
        // The starting day is loaded to its end first, so the wait after the step concerns the
        // step's own load.
        await(fixture.tasksViewModel->selectDate(from));
        if (step > 0) {
            fixture.tasksViewModel->showNextDate();
        } else {
            fixture.tasksViewModel->showPreviousDate();
        }
        QTRY_VERIFY(!fixture.tasksViewModel->isLoading());
        QCOMPARE(fixture.tasksViewModel->selectedDate(), to);
        // The label alone could change without new data. This checks that the tasks of the new day
        // were really asked for.
        QCOMPARE(fixture.tasks.requestedDates.last(), to);
        // Month and day carry no leading zero, as in 2026年3月8日. None of the table's dates is the
        // fixture's today, so no today mark follows.
        QCOMPARE(fixture.controller->selectedDateLabel(),
                 QStringLiteral("%1年%2月%3日").arg(to.year()).arg(to.month()).arg(to.day()));
    }

    void selectedDateLabelMarksToday()
    {
        TasksPageFixture fixture;
        fixture.controller->chooseFilter(int(TaskFilter::date));
        QTRY_VERIFY(!fixture.tasksViewModel->isLoading());
        QCOMPARE(fixture.controller->selectedDateLabel(), QStringLiteral("2025年3月3日 · 今天"));
        fixture.tasksViewModel->showDate(QStringLiteral("2025-03-05"));
        QTRY_VERIFY(!fixture.tasksViewModel->isLoading());
        QCOMPARE(fixture.controller->selectedDateLabel(), QStringLiteral("2025年3月5日"));
        // The empty title uses the short form without the year, unlike the label above it, and
        // must follow the newly shown date.
        QCOMPARE(fixture.controller->emptyTitle(), QStringLiteral("3月5日没有任务"));
    }

    // What the page shows follows the tasks' load and the rows of the filter (today's here).
    void pageStateFollowsTheTasksLoad_data()
    {
        // The answer column names how the held reload ends: left open, failed, or completed with
        // the seeded week, with just a task for tomorrow, or with nothing.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("state");
        QTest::newRow("loading") << "held" << int(PageController::State::Loading);
        QTest::newRow("failed") << "failed" << int(PageController::State::Failure);
        QTest::newRow("today's tasks") << "week" << int(PageController::State::Content);
        // The load succeeds with one task, but today's filter hides it. Empty therefore depends on
        // the filtered rows and not on the size of the loaded list.
        QTest::newRow("only tomorrow's task") << "tomorrow" << int(PageController::State::Empty);
        QTest::newRow("no tasks") << "none" << int(PageController::State::Empty);
    }

    void pageStateFollowsTheTasksLoad()
    {
        QFETCH(QString, answer);
        QFETCH(int, state);
        TasksPageFixture fixture;
        seedWeek(fixture);
        QCOMPARE(fixture.controller->state(), PageController::State::Content);
        if (answer == u"tomorrow") {
            fixture.tasks.all.value = {openTask(QStringLiteral("later"), ViewModelFixture::today.addDays(1))};
        } else if (answer == u"none") {
            fixture.tasks.all.value = {};
        }
        QSignalSpy changed(fixture.controller.get(), &PageController::changed);
        // The hold must come before refresh(), so that the reload stops at its read and the test
        // decides how it ends.
        auto held = fixture.tasks.all.holdNext();
        Started<void> reloading(fixture.tasksViewModel->refresh());
        if (answer == u"failed") {
            held->fail(StateError(QStringLiteral("database is locked")));
        } else if (answer != u"held") {
            held->complete(fixture.tasks.all.value);
        }
        QTRY_COMPARE(int(fixture.controller->state()), state);
        // In the week case the state is Content both before and after the reload, so the state
        // alone could not show that the page announced a change.
        QVERIFY(!changed.isEmpty());
        // The loading state has been checked with the read still open. It has to be answered now,
        // or result() would wait for a reload that cannot end.
        if (answer == u"held") {
            held->complete(fixture.tasks.all.value);
        }
        reloading.result();
    }

    void aChangeReloadsTogetherOrShowsTheNotice_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("success") << false;
        QTest::newRow("failure") << true;
    }

    // The views that show tasks reload on the change's announcement, not by the page's hand.
    void aChangeReloadsTogetherOrShowsTheNotice()
    {
        QFETCH(bool, fails);
        TasksPageFixture fixture;
        seedWeek(fixture);
        // Seeding has already caused loads, so the checks below compare against these starting
        // counts.
        const int projectLoads = fixture.projects.all.calls;
        const int taskLoads = fixture.tasks.all.calls;
        QSignalSpy todayChanged(fixture.todayViewModel.get(), &ViewModel::changed);
        QSignalSpy outcomes(fixture.controller.get(), &PageController::actionFinished);
        if (fails) {
            fixture.tasks.saved.failNext(QStringLiteral("database is locked"));
        }
        fixture.controller->setCompleted(QStringLiteral("a"), true);
        QTRY_COMPARE(outcomes.count(), 1);
        const ActionOutcome outcome = lastOutcome(outcomes);
        QCOMPARE(outcome.action, QStringLiteral("setCompleted"));
        QCOMPARE(outcome.succeeded, !fails);
        // The user sees a general text. The stored error, "database is locked", does not reach the
        // outcome.
        QCOMPARE(outcome.failureText, fails ? QStringLiteral("操作未完成，请重试。") : QString());
        QCOMPARE(outcome.successText, QString());
        // The outcome can arrive while the announced reloads are still running. Counting before
        // both view models are idle could miss reads.
        QTRY_VERIFY(!fixture.todayViewModel->isLoading() && !fixture.projectsViewModel->isLoading());
        // The tasks' and Today's reads of the task list; the projects' and Today's of the projects.
        QCOMPARE(fixture.tasks.all.calls, taskLoads + (fails ? 0 : 2));
        QCOMPARE(fixture.projects.all.calls, projectLoads + (fails ? 0 : 2));
        QCOMPARE(todayChanged.isEmpty(), fails);
    }

    void aFailingCreateShowsTheNoticeAndKeepsTheList()
    {
        TasksPageFixture fixture;
        seedWeek(fixture);
        QSignalSpy outcomes(fixture.controller.get(), &PageController::actionFinished);
        fixture.tasks.saved.failNext(QStringLiteral("title is required"));
        QSignalSpy opened(fixture.controller->taskEditor(), &TaskEditorHost::opened);
        // Passing no task means creating one. The call stays suspended while the editor is open:
        // submit() stores the draft, finish(true) closes the editor, and then the save begins.
        Started<void> editing(fixture.controller->showTaskEditor(std::nullopt));
        QTRY_COMPARE(opened.count(), 1);
        TaskEditorModel* editor = fixture.controller->taskEditor()->editor();
        QVERIFY(editor->submit(QStringLiteral("新任务"), QString()));
        fixture.controller->taskEditor()->finish(true);
        editing.result();
        QTRY_COMPARE(outcomes.count(), 1);
        // The attempt is logged although it fails, which shows that the failure came from the save
        // and not from the editor.
        QCOMPARE(fixture.tasks.log.last(), QStringLiteral("create:新任务"));
        QCOMPARE(lastOutcome(outcomes).action, QStringLiteral("createTask"));
        QCOMPARE(lastOutcome(outcomes).failureText, QStringLiteral("操作未完成，请重试。"));
        QCOMPARE(rowIds(*fixture.controller), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    }

    void editingPassesTheListsAndSavesTheDraft()
    {
        TasksPageFixture fixture;
        seedWeek(fixture);
        const int projectLoads = fixture.projects.all.calls;
        QSignalSpy opened(fixture.controller->taskEditor(), &TaskEditorHost::opened);
        Started<void> editing(fixture.controller->showTaskEditor(fixture.controller->rows().first().task));
        QTRY_COMPARE(opened.count(), 1);
        QCOMPARE(fixture.controller->taskEditor()->editor()->dialogTitle(), QStringLiteral("编辑任务"));
        // Opening the editor reads the projects once more, so its choices are not just those from
        // the last page load.
        QCOMPARE(fixture.projects.all.calls, projectLoads + 1);
        TaskEditorModel* editor = fixture.controller->taskEditor()->editor();
        QCOMPARE(editor->projectChoices().size(), 3);
        QCOMPARE(editor->contentChoices().size(), 2);

        // The milestones come through the milestones view model.
        editor->start();
        QTRY_VERIFY(!editor->loadingMilestones());
        QCOMPARE(editor->milestones().size(), 1);
        // The test never picks a milestone: m1 comes from the edited task. It must still be there
        // in the saved input below, or editing a title would drop the link.
        QCOMPARE(editor->milestoneSelection(), QStringLiteral("m1"));

        // The spaces around the title are deliberate. The saved input must hold it trimmed.
        QVERIFY(editor->submit(QStringLiteral(" 剪辑第三期 "), QString()));
        fixture.controller->taskEditor()->finish(true);
        editing.result();
        QTRY_VERIFY(!fixture.controller->isBusy());
        QCOMPARE(fixture.tasks.log.last(), QStringLiteral("update:a"));
        QCOMPARE(fixture.tasks.inputs.last().title, QStringLiteral("剪辑第三期"));
        QCOMPARE(fixture.tasks.inputs.last().milestoneId, std::optional<QString>(QStringLiteral("m1")));
    }

    void dismissingTheEditorSavesNothing()
    {
        TasksPageFixture fixture;
        seedWeek(fixture);
        QSignalSpy opened(fixture.controller->taskEditor(), &TaskEditorHost::opened);
        Started<void> editing(fixture.controller->showTaskEditor(std::nullopt));
        QTRY_COMPARE(opened.count(), 1);
        QCOMPARE(fixture.controller->taskEditor()->editor()->dialogTitle(), QStringLiteral("新建任务"));
        fixture.controller->taskEditor()->finish(false);
        // The log is checked after the editing call has ended. Checked earlier, it could be empty
        // merely because a save had not started yet.
        editing.result();
        QVERIFY(fixture.tasks.log.isEmpty());
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    void deleteAsksFirst()
    {
        QFETCH(bool, yes);
        TasksPageFixture fixture;
        seedWeek(fixture);
        ConfirmationHost& confirmation = *fixture.controller->confirmation();
        QSignalSpy asked(&confirmation, &DialogHostBase::opened);
        fixture.controller->askToDelete(QStringLiteral("a"));
        // There is no wait here: the question must be open by the time askToDelete() returns.
        QCOMPARE(asked.count(), 1);
        QCOMPARE(confirmation.question().title, QStringLiteral("删除任务？"));
        QCOMPARE(confirmation.question().message, QStringLiteral("“剪辑第二期”将从本地工作台中删除。"));
        QVERIFY(confirmation.question().destructive);
        confirmation.finish(yes);
        if (yes) {
            QTRY_COMPARE(fixture.tasks.log, QStringList{QStringLiteral("remove:a")});
        } else {
            QVERIFY(fixture.tasks.log.isEmpty());
        }
        // The question was answered once: a second answer deletes nothing more.
        QTRY_VERIFY(!fixture.controller->isBusy());
        // In the cancelled case this also checks that a late yes cannot revive a question already
        // answered with no.
        confirmation.finish(true);
        QTRY_VERIFY(!fixture.controller->isBusy());
        QCOMPARE(fixture.tasks.log.size(), yes ? 1 : 0);
    }

    // One change at a time: while a tick runs the page is busy, and a second tick or a confirmed
    // delete does nothing.
    void tickingWaitsForItsMutation()
    {
        TasksPageFixture fixture;
        seedWeek(fixture);
        // The held save keeps the first tick unfinished, so the page stays busy for as long as the
        // test needs.
        auto held = fixture.tasks.saved.holdNext();
        fixture.controller->setCompleted(QStringLiteral("a"), true);
        QTRY_VERIFY(fixture.controller->isBusy());
        fixture.controller->setCompleted(QStringLiteral("b"), true);
        fixture.controller->askToDelete(QStringLiteral("b"));
        // The question is answered with yes while the page is busy. The log at the end holds just
        // the first tick, so neither this delete nor the second tick was queued for later.
        fixture.controller->confirmation()->finish(true);
        held->complete(fixture.controller->rows().first().task);
        QTRY_VERIFY(!fixture.controller->isBusy());
        QCOMPARE(fixture.tasks.log, QStringList{QStringLiteral("setCompleted:a:true")});
    }

    void pullToRefreshSyncsThenReloads_data()
    {
        QTest::addColumn<bool>("syncFails");
        QTest::newRow("synced") << false;
        QTest::newRow("sync failed") << true;
    }

    // Local data reloads after a failed sync pass too, so the page still shows it offline; the
    // pass's failure is not shown.
    void pullToRefreshSyncsThenReloads()
    {
        QFETCH(bool, syncFails);
        TasksPageFixture fixture;
        seedWeek(fixture);
        fixture.syncFails = syncFails;
        const int taskLoads = fixture.tasks.all.calls;
        QSignalSpy outcomes(fixture.controller.get(), &PageController::actionFinished);
        fixture.controller->refresh();
        QTRY_VERIFY(!fixture.controller->isRefreshing());
        QCOMPARE(fixture.syncCalls, 1);
        // One sync pass and one read of the tasks are expected in both cases, so a failed pass
        // must neither skip the reload nor repeat it.
        QCOMPARE(fixture.tasks.all.calls, taskLoads + 1);
        QCOMPARE(outcomes.count(), 0);
    }

    void aPageGoneDuringAnOperationIsLeftAlone()
    {
        TasksPageFixture fixture;
        seedWeek(fixture);
        auto held = fixture.tasks.removed.holdNext();
        fixture.controller->askToDelete(QStringLiteral("a"));
        fixture.controller->confirmation()->finish(true);
        // The controller must be destroyed after the removal has reached the store. Any earlier
        // and there would be no operation in flight to outlive it.
        QTRY_COMPARE(fixture.tasks.removed.calls, 1);
        fixture.controller.reset();
        held->fail(StateError(QStringLiteral("database is locked")));
        // Waits until the failure has been delivered, so the code that resumes after the removal
        // runs within this test while its controller is already gone.
        QTRY_COMPARE(fixture.tasks.removed.answered, 1);

        // The view models outlive the first controller and serve a second one, which must work
        // normally after the abandoned operation.
        fixture.controller = std::make_unique<TasksPageController>(
            TasksPageController::Services{*fixture.tasksViewModel, *fixture.todayViewModel, *fixture.projectsViewModel,
                                          {}, [] { return emptyContents(); }, [] { return succeeding(); }},
            fixture.clock);
        QSignalSpy opened(fixture.controller->taskEditor(), &TaskEditorHost::opened);
        Started<void> editing(fixture.controller->showTaskEditor(std::nullopt));
        QTRY_COMPARE(opened.count(), 1);
        QCOMPARE(fixture.controller->taskEditor()->editor()->dialogTitle(), QStringLiteral("新建任务"));
        // This time the page goes while its editor is open, so nobody can call finish() any more.
        // The suspended editing call must end by itself for result() to return.
        fixture.controller.reset();
        editing.result();
    }
};

// Q_OBJECT is used in a .cpp here, so the moc output has to be included after the class, as below.
// Without it the class's meta-object would be undefined when linking.
CORVADI_TEST(TasksPageControllerTest)
#include "tasks_page_controller_test.moc"
