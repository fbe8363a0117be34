/*
 * Tests the Today page's controller on top of a working view model whose repositories give
 * scripted answers. A test sets those answers, calls load() to sign in and wait, acts on the
 * controller, and then waits for actionFinished or for a flag to clear before it compares the row
 * models and the repository's call log. Answers that are held or made to fail have to be set up
 * before the call that uses them. Holding one keeps an operation running for as long as the test
 * needs to look at the state in between.
 */
#include "core/utils/completer.h"
#include "core/utils/errors.h"
#include "features/dashboard/presentation/today_page_controller.h"
#include "features/tasks/presentation/task_deletion_question.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"
#include "today_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QDate today = TodayFixture::today;

// The Today view model over the fixture's repositories and a page controller on it, whose sync pass
// waits on `sync` when one is held.
struct PageUnderTest : TodayFixture {
    PageUnderTest()
    {
        viewModel = std::make_unique<TodayViewModel>(session, repository, taskChanges, changes, clock);
        controller = std::make_unique<TodayPageController>(
            *viewModel,
            [this]() -> QCoro::Task<> {
                // Counted before the wait, so a pass that is still held already shows up in
                // syncPasses.
                ++syncPasses;
                // Without a completer the pass ends at once. With one it stays open until the test
                // completes or fails it, and a failure comes out of wait() as the failure of the
                // pass.
                if (sync) {
                    co_await sync->wait();
                }
            },
            clock);
    }

    // Gives false when the load does not end in time instead of failing the test itself, so
    // callers wrap it in QVERIFY.
    bool settled() { return QTest::qWaitFor([this] { return !viewModel->isLoading(); }); }

    // Signs in with these records and waits for the load.
    bool load(QList<TaskItem> taskList, QList<Project> projectList = {}, QList<ContentItem> contentList = {})
    {
        // The answers go in before signIn(), because signing in starts the load that reads them.
        // Milestones are not covered here: a test that needs them calls answerMilestones first.
        tasks.all.value = std::move(taskList);
        projects.all.value = std::move(projectList);
        contents.all.value = std::move(contentList);
        signIn();
        return settled();
    }

    // Declared ahead of the controller so that it is destroyed after it, since the controller was
    // given a reference to it. The repositories sit in the base class and outlive both.
    std::unique_ptr<TodayViewModel> viewModel;
    std::unique_ptr<TodayPageController> controller;
    // Null until a test wants to hold the sync pass. It is shared, so the test and a waiting pass
    // can both use it.
    std::shared_ptr<Completer<bool>> sync;
    int syncPasses = 0;
};

// Sets all three links on its own copy of the task. A nullopt clears a link that the task had
// before.
TaskItem linked(TaskItem task, std::optional<QString> project, std::optional<QString> milestone,
                std::optional<QString> content)
{
    task.projectId = std::move(project);
    task.milestoneId = std::move(milestone);
    task.contentId = std::move(content);
    return task;
}

QStringList detailsOf(const QList<TodayTaskRow>& rows)
{
    QStringList details;
    for (const TodayTaskRow& row : rows) {
        details << row.detail;
    }
    return details;
}

} // namespace

class TodayPageControllerTest : public QObject {
    Q_OBJECT

private slots:
    // The detail line names what the overview holds, in the order project, milestone, content.
    void taskRowsNameTheirLinks()
    {
        PageUnderTest page;
        // One project is loaded below, so one list of milestones is scripted.
        page.answerMilestones({{milestoneOf(QStringLiteral("m"), QStringLiteral("p"))}});
        QVERIFY(page.load(
            {
                openTask(QStringLiteral("bare"), today, TaskPriority::high, 1),
                linked(openTask(QStringLiteral("all"), today, TaskPriority::medium, 2), QStringLiteral("p"),
                       QStringLiteral("m"), QStringLiteral("c")),
                linked(openTask(QStringLiteral("project-content"), today, TaskPriority::medium, 3), QStringLiteral("p"),
                       std::nullopt, QStringLiteral("c")),
                linked(openTask(QStringLiteral("unknown"), today, TaskPriority::low, 4), QStringLiteral("gone"),
                       QStringLiteral("gone"), QStringLiteral("gone")),
            },
            {projectNamed(QStringLiteral("p"))}, {contentItem(QStringLiteral("c"), ContentStage::idea, std::nullopt)}));

        // Each line starts with the priority and then names only the links that can be resolved.
        // The last task's three ids match no loaded record, so its line is as short as that of a
        // task without links.
        QCOMPARE(detailsOf(page.controller->pendingTaskModel()->items()),
                 (QStringList{QStringLiteral("高"), QStringLiteral("中 · Project p · Milestone m · Content c"),
                              QStringLiteral("中 · Project p · Content c"), QStringLiteral("低")}));
    }

    void overviewRowsCarryTheirTexts()
    {
        PageUnderTest page;
        // One list per project in the order they are read: p gets the milestone, q gets none.
        page.answerMilestones({{milestoneOf(QStringLiteral("m1"), QStringLiteral("p"), today.addDays(1))}, {}});
        ContentItem recording = contentItem(QStringLiteral("c"), ContentStage::awaitingRecording, today);
        // The publications are listed in the opposite order to the expected text, 抖音、小红书, so the
        // row has to order the platforms itself.
        recording.publications = {PlatformPublication{.platform = ContentPlatform::xiaohongshu},
                                  PlatformPublication{.platform = ContentPlatform::douyin}};
        Project planned = projectNamed(QStringLiteral("p"));
        planned.progress = 40;
        QVERIFY(page.load({linked(openTask(QStringLiteral("day2"), today.addDays(2), TaskPriority::high),
                                  QStringLiteral("p"), std::nullopt, std::nullopt),
                           openTask(QStringLiteral("day3"), today.addDays(3), TaskPriority::high),
                           linked(openTask(QStringLiteral("today"), today), QStringLiteral("q"), std::nullopt,
                                  std::nullopt)},
                          {planned, projectNamed(QStringLiteral("q"))}, {recording}));

        const QList<TodayUpcomingRow> upcoming = page.controller->upcomingModel()->items();
        QCOMPARE(upcoming.size(), 3);
        QCOMPARE(upcoming[0].detail, QStringLiteral("后天 · Project p"));
        // Three days after today reads 3月6日, which puts today on 3 March. The task two days ahead
        // still gets a word, this one the plain date.
        QCOMPARE(upcoming[1].detail, QStringLiteral("3月6日"));
        // The milestone follows the tasks although it is due tomorrow, before either of them. The
        // task due today is not among the three rows.
        QVERIFY(upcoming[2].isMilestone);
        QCOMPARE(upcoming[2].detail, QStringLiteral("明天 · Project p"));
        QCOMPARE(page.controller->recordingModel()->items().constFirst().platforms, QStringLiteral("抖音、小红书"));
        QVERIFY(page.controller->publishingModel()->items().isEmpty());
        const QList<TodayProjectCard> cards = page.controller->projectModel()->items();
        QCOMPARE(cards[0].progressText, QStringLiteral("自动进度 40%"));
        // The only task of p is due in two days, so its card has none today. The task due today is
        // linked to q, which is the second card.
        QCOMPARE(cards[0].hasTasksToday, false);
        QCOMPARE(cards[1].hasTasksToday, true);
    }

    // Ticking a task due today moves it to the completed group after the reload; unticking moves it
    // back.
    void tickingMovesATaskBetweenGroups()
    {
        PageUnderTest page;
        const TaskItem open = openTask(QStringLiteral("t"), today);
        QVERIFY(page.load({open}));
        QSignalSpy outcomes(page.controller.get(), &TodayPageController::actionFinished);

        // The scripted list does not follow the write, so the records that the reload is to find
        // are put in place before the change starts.
        page.tasks.all.value = {completedTask(QStringLiteral("t"), today, page.clock->now())};
        page.controller->setTaskCompleted(QStringLiteral("t"), true);
        QTRY_COMPARE(outcomes.size(), 1);
        // takeFirst empties the spy, so the wait for one outcome further down sees the second
        // change and not this one again.
        QVERIFY(outcomes.takeFirst().constFirst().value<ActionOutcome>().succeeded);
        QCOMPARE(page.tasks.log, QStringList{QStringLiteral("setCompleted:t:true")});
        QVERIFY(page.controller->pendingTaskModel()->items().isEmpty());
        QCOMPARE(page.controller->completedTaskModel()->items().constFirst().isCompleted, true);

        page.tasks.all.value = {open};
        page.controller->setTaskCompleted(QStringLiteral("t"), false);
        QTRY_COMPARE(outcomes.size(), 1);
        QCOMPARE(page.controller->pendingTaskModel()->items().size(), 1);
        QVERIFY(page.controller->completedTaskModel()->items().isEmpty());
    }

    // A failed change ends with the page's notice text and keeps the rows as they were.
    void aFailedChangeReportsTheNotice()
    {
        PageUnderTest page;
        QVERIFY(page.load({openTask(QStringLiteral("t"), today)}));
        QSignalSpy outcomes(page.controller.get(), &TodayPageController::actionFinished);
        page.tasks.removed.failNext(QStringLiteral("database is locked"));

        page.controller->deleteTask(QStringLiteral("t"));
        // The delete is only waiting for an answer until this call. Confirming it starts the
        // removal, which then meets the scripted failure.
        page.controller->confirmation()->finish(true);
        QTRY_COMPARE(outcomes.size(), 1);
        // The first constFirst picks the emission, the second its first argument.
        const auto outcome = outcomes.constFirst().constFirst().value<ActionOutcome>();
        QVERIFY(!outcome.succeeded);
        QCOMPARE(outcome.failureText, QStringLiteral("操作未完成，请重试。"));
        QCOMPARE(page.controller->pendingTaskModel()->items().size(), 1);
        QVERIFY(!page.controller->isBusy());
    }

    // A second change while one runs is dropped without an outcome, like a task no longer loaded.
    void changesRunOneAtATime()
    {
        PageUnderTest page;
        QVERIFY(page.load({openTask(QStringLiteral("a"), today), openTask(QStringLiteral("b"), today)}));
        QSignalSpy outcomes(page.controller.get(), &TodayPageController::actionFinished);
        // Holding the save keeps the first change running during the calls below. Otherwise it
        // might end before the second one is tried.
        auto held = page.tasks.saved.holdNext();

        page.controller->setTaskCompleted(QStringLiteral("a"), true);
        page.controller->deleteTask(QStringLiteral("b"));
        page.controller->deleteTask(QStringLiteral("missing"));
        QVERIFY(page.controller->isBusy());
        held->complete(completedTask(QStringLiteral("a"), today, page.clock->now()));
        QTRY_COMPARE(outcomes.size(), 1);
        QVERIFY(!page.controller->isBusy());
        QCOMPARE(page.tasks.log, QStringList{QStringLiteral("setCompleted:a:true")});
    }

    // The refresh waits for the sync pass, then reloads; a failed pass still reloads the local data.
    void refreshSyncsThenReloads_data()
    {
        QTest::addColumn<bool>("syncFails");
        QTest::newRow("pass succeeds") << false;
        QTest::newRow("pass fails") << true;
    }

    void refreshSyncsThenReloads()
    {
        QFETCH(bool, syncFails);
        PageUnderTest page;
        QVERIFY(page.load({}));
        // Signing in has already read the tasks, so reloads are counted from this number and not
        // from zero.
        const int loads = page.tasks.all.calls;
        page.sync = std::make_shared<Completer<bool>>();

        page.controller->refresh();
        // The second call comes while the first refresh still waits for its pass. It is dropped,
        // which leaves the number of passes at 1.
        page.controller->refresh();
        QVERIFY(page.controller->isRefreshing());
        QCOMPARE(page.syncPasses, 1);
        // Nothing is read again while the pass is open. A reload at this point would show the data
        // from before the sync.
        QCOMPARE(page.tasks.all.calls, loads);
        if (syncFails) {
            page.sync->fail(StateError(QStringLiteral("connection_error")));
        } else {
            page.sync->complete(true);
        }
        QTRY_VERIFY(!page.controller->isRefreshing());
        // Exactly one more read in both rows, whether the pass succeeded or failed.
        QCOMPARE(page.tasks.all.calls, loads + 1);
    }

    // The editor offers the loaded projects and their milestones; confirming creates or updates
    // with the draft, dismissing writes nothing.
    void theEditorCreatesAndUpdates_data()
    {
        QTest::addColumn<QString>("taskId");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("new, confirmed") << QString() << true << QStringList{QStringLiteral("create:剪预告")};
        QTest::newRow("new, dismissed") << QString() << false << QStringList{};
        QTest::newRow("edit, confirmed") << QStringLiteral("t") << true << QStringList{QStringLiteral("update:t")};
        QTest::newRow("edit, dismissed") << QStringLiteral("t") << false << QStringList{};
    }

    void theEditorCreatesAndUpdates()
    {
        QFETCH(QString, taskId);
        QFETCH(bool, confirmed);
        QFETCH(QStringList, log);
        PageUnderTest page;
        page.answerMilestones({{milestoneOf(QStringLiteral("m"), QStringLiteral("p"))}});
        QVERIFY(page.load({openTask(QStringLiteral("t"), today)}, {projectNamed(QStringLiteral("p"))}));
        QSignalSpy outcomes(page.controller.get(), &TodayPageController::actionFinished);

        if (taskId.isEmpty()) {
            page.controller->createTask();
        } else {
            page.controller->editTask(taskId);
        }
        // Dereferenced without a check, so it relies on createTask or editTask having opened the
        // editor just above.
        TaskEditorModel& editor = *page.controller->taskEditor()->editor();
        editor.start();
        editor.selectProject(QStringLiteral("p"));
        // Polled, as the milestones of the chosen project may turn up after the choice. Seeing
        // exactly one shows that they are the milestones of p.
        QTRY_COMPARE(editor.milestones().size(), 1);
        // The draft has to be accepted by submit before finish(true) hands it on to be written. A
        // dismissed editor skips this step and goes straight to finish(false).
        if (confirmed) {
            QVERIFY(editor.submit(QStringLiteral("剪预告"), QString()));
        }
        page.controller->taskEditor()->finish(confirmed);
        QTRY_COMPARE(outcomes.size(), 1);
        // Dismissing also ends in an outcome that counts as success. Only the log tells the two
        // cases apart.
        QVERIFY(outcomes.constFirst().constFirst().value<ActionOutcome>().succeeded);
        QCOMPARE(page.tasks.log, log);
        // A dismissed editor passes no input to the repository, so there is nothing to look at in
        // that case.
        if (confirmed) {
            QCOMPARE(page.tasks.inputs.constFirst().projectId, std::optional(QStringLiteral("p")));
        }
    }

    // The page shows the view model's load: loading while it runs, a failure after a failed one,
    // the content after a good one (empty groups included, as each has its own empty text). Each
    // step notifies, so the page's switch follows.
    void theStateFollowsTheLoad_data()
    {
        QTest::addColumn<QString>("load");
        QTest::addColumn<PageController::State>("state");
        QTest::newRow("running") << QStringLiteral("held") << PageController::State::Loading;
        QTest::newRow("failed") << QStringLiteral("failed") << PageController::State::Failure;
        QTest::newRow("nothing loaded") << QStringLiteral("empty") << PageController::State::Content;
    }

    void theStateFollowsTheLoad()
    {
        QFETCH(QString, load);
        QFETCH(PageController::State, state);
        PageUnderTest page;
        QSignalSpy changes(page.controller.get(), &TodayPageController::changed);
        // The three rows share one held answer. It is failed or completed before signing in, so
        // the load gets its result as soon as it asks, or it is left open so that the load keeps
        // running.
        const auto held = page.tasks.all.holdNext();
        if (load == QStringLiteral("failed")) {
            held->fail(StateError(QStringLiteral("database is locked")));
        } else if (load == QStringLiteral("empty")) {
            held->complete({});
        }

        page.signIn();
        QTRY_COMPARE(page.controller->state(), state);
        QVERIFY(!changes.isEmpty());
        // Completing the held answer takes this row on from loading to content, and no load is
        // left open when the test ends.
        if (load == QStringLiteral("held")) {
            held->complete({});
            QTRY_COMPARE(page.controller->state(), PageController::State::Content);
        }
    }

    // A delete asks the task deletion question about that task first; only a confirmed one
    // deletes. The page is busy while it asks, so nothing else starts meanwhile.
    void deletingAsksFirst_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("confirmed") << true << QStringList{QStringLiteral("remove:t")};
        QTest::newRow("dismissed") << false << QStringList{};
    }

    void deletingAsksFirst()
    {
        QFETCH(bool, confirmed);
        QFETCH(QStringList, log);
        PageUnderTest page;
        TaskItem task = openTask(QStringLiteral("t"), today);
        task.title = QStringLiteral("剪预告");
        QVERIFY(page.load({task}));
        QSignalSpy outcomes(page.controller.get(), &TodayPageController::actionFinished);
        QSignalSpy asked(page.controller->confirmation(), &ConfirmationHost::opened);

        page.controller->deleteTask(QStringLiteral("t"));
        // Compared without polling: the question has to be open by the time deleteTask returns.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(page.controller->confirmation()->question(), taskDeletionQuestion(QStringLiteral("剪预告")));
        QVERIFY(page.controller->isBusy());
        // This tick arrives while the question is open and has to be dropped. Neither expected log
        // contains a setCompleted entry, so a tick that got through would fail both rows.
        page.controller->setTaskCompleted(QStringLiteral("t"), true);

        page.controller->confirmation()->finish(confirmed);
        QTRY_COMPARE(outcomes.size(), 1);
        // A dismissed question still ends the action, and it does so as a success.
        QVERIFY(outcomes.constFirst().constFirst().value<ActionOutcome>().succeeded);
        QVERIFY(!page.controller->isBusy());
        QCOMPARE(page.tasks.log, log);
    }

    // Gone while its change or refresh runs: nothing reports and nothing breaks.
    void aControllerGoneMidwayReportsNothing()
    {
        PageUnderTest page;
        QVERIFY(page.load({openTask(QStringLiteral("t"), today)}));
        auto held = page.tasks.saved.holdNext();
        page.sync = std::make_shared<Completer<bool>>();
        page.controller->setTaskCompleted(QStringLiteral("t"), true);
        page.controller->refresh();
        // The change and the refresh are both waiting at this point. The view model and the two
        // completers stay alive, so the completions below reach work whose controller no longer
        // exists.
        page.controller.reset();

        held->complete(completedTask(QStringLiteral("t"), today, page.clock->now()));
        page.sync->complete(true);
        // With the controller gone there is no outcome to wait for, so the test follows the view
        // model instead. Its change still runs to the end, and settled() then waits for any load
        // that is still running.
        QTRY_VERIFY(!page.viewModel->isBusy());
        QVERIFY(page.settled());
    }
};

CORVADI_TEST(TodayPageControllerTest)
#include "today_page_controller_test.moc"
