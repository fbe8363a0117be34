/*
 * Drives the production tasks of a content item's page over fake repositories and checks what
 * reaches the user and the store. A test builds a page, starts an action on the workflow, ends the
 * dialog it opens with finish(true) or finish(false), and then reads three records: the task
 * writes, the notices and the data announcements. Actions run asynchronously, one at a time, so a
 * test waits for the end of one before it starts the next or claims that nothing happened. The
 * hold and fail switches of the fakes must be set before the call they are meant for.
 */
#include "../planning/planning_fixture.h"
#include "content_sections_fixture.h"
#include "features/tasks/model/task_data_kind.h"
#include "features/tasks/presentation/task_editor_model.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using Objects = ContentSectionsObjects;

// Built without arguments, the page's item belongs to a project that has milestones; built with
// std::nullopt it has no project, so the batch form can be accepted without choosing a milestone.
struct WorkflowUnderTest : Objects {
    using Objects::Objects;

    // Connects to the base's actions, which is constructed before this member and destroyed after
    // it. It is never cleared, so counts and notices add up over the whole test.
    QSignalSpy finished{&actions, &PageController::actionFinished};

    // The notices of the outcomes so far, a problem marked with "!".
    QStringList noticeTexts() const
    {
        // An outcome with neither text adds nothing. The list can therefore be empty although an
        // action has ended, which is why tests of silent outcomes also look at the count of
        // finished or at isBusy().
        QStringList texts;
        for (const QList<QVariant>& arguments : finished) {
            const auto outcome = arguments.at(0).value<ActionOutcome>();
            if (!outcome.failureText.isEmpty()) {
                texts << QStringLiteral("!") + outcome.failureText;
            }
            if (!outcome.successText.isEmpty()) {
                texts << outcome.successText;
            }
        }
        return texts;
    }

    // Starts an action once the one before has ended and waits for its dialog.
    template <typename Host>
    auto& opened(Host& host, const std::function<void()>& start)
    {
        // qFail only records the failure and does not leave this function, so the start below
        // still runs. The wait matters because an action requested while another runs is dropped,
        // and its dialog would never open.
        if (!QTest::qWaitFor([this] { return !actions.isBusy(); })) {
            QTest::qFail("the action before never ended", __FILE__, __LINE__);
        }
        // The spy has to exist before start(), since a dialog may open inside that call. In that
        // case waiting would look for a second signal and run into its timeout, hence the check
        // for an empty spy first.
        QSignalSpy opening(&host, &DialogHostBase::opened);
        start();
        if (opening.isEmpty()) {
            opening.wait();
        }
        return *host.editor();
    }

    // Opening takes a moment here: the workflow loads the editor's choices first and opens the
    // dialog only when they have arrived.
    TaskEditorModel& openedEditor()
    {
        return opened(*workflow.taskEditor(), [this] { workflow.editTask(QStringLiteral("t1")); });
    }

    ProductionTaskDialogModel& openedCreator()
    {
        return opened(*workflow.productionTasks(), [this] { workflow.createProductionTasks(); });
    }
};

// Flattens each tile to one string, such as "录制|创建任务：录制|on", so a single comparison covers
// wording, order and tick. The tick is looked up by the tile's value in chosenSteps(), not read
// from the tile.
QStringList stepTitles(const ProductionTaskDialogModel& form)
{
    QStringList titles;
    for (const QVariant& step : form.steps()) {
        const QVariantMap tile = step.toMap();
        const bool chosen = form.chosenSteps().contains(tile.value(QStringLiteral("value")));
        titles << tile.value(QStringLiteral("title")).toString() + u'|' + tile.value(QStringLiteral("subtitle")).toString() +
                      (chosen ? QStringLiteral("|on") : QStringLiteral("|off"));
    }
    return titles;
}

} // namespace

// The production tasks of the content item's page: the batch dialog's form and the task changes
// with their outcomes.
class ContentTaskWorkflowTest : public QObject {
    Q_OBJECT

private slots:
    // The sentence about inheriting the project appears only for an item that has one.
    void theSectionTellsWhereNewTasksGo()
    {
        WorkflowUnderTest inProject;
        QCOMPARE(inProject.workflow.description(),
                 QStringLiteral("生成的任务会关联当前 Content，并自动继承所属 Project。"));
        QVERIFY(inProject.workflow.hasTasks());
        QCOMPARE(ContentTaskWorkflow::taskDetail(inProject.viewModel.tasks().at(0)), QStringLiteral("2025-03-03 · 高优先级"));

        WorkflowUnderTest loose(std::nullopt);
        QCOMPARE(loose.workflow.description(), QStringLiteral("生成的任务会关联当前 Content。"));
        // Emptying the repository alone changes nothing on the page: hasTasks() follows the tasks
        // last loaded, so the load must be awaited first.
        loose.tasks.forContent.value.clear();
        await(loose.viewModel.load());
        QVERIFY(!loose.workflow.hasTasks());
    }

    // Uses an item without a project, so no milestone is asked for and the outcome of validate()
    // depends on the ticked steps alone.
    void theBatchFormStartsWithEveryStepToday()
    {
        WorkflowUnderTest loose(std::nullopt);
        ProductionTaskDialogModel& form = loose.openedCreator();
        QCOMPARE(stepTitles(form), (QStringList{"写稿|创建任务：完成口播稿|on", "录制|创建任务：录制|on",
                                                        "剪辑|创建任务：剪辑|on", "发布|创建任务：发布|on"}));
        QVERIFY(!form.hasMilestones());
        QCOMPARE(form.dateText(), QStringLiteral("2025-03-03"));
        QCOMPARE(form.priorityValue(), int(TaskPriority::medium));
        QCOMPARE(form.submitText(), QStringLiteral("创建 4 个任务"));

        // With all four steps unticked there is nothing to create, so the form can neither be
        // submitted nor validated.
        for (int step = 0; step < 4; ++step) {
            form.setStepChosen(step, false);
        }
        QVERIFY(!form.canSubmit());
        QVERIFY(!form.validate());
        form.setStepChosen(3, true);
        form.setStepChosen(1, true);
        // There is no step at index 9, so this tick is ignored and the button counts two tasks,
        // from steps 3 and 1.
        form.setStepChosen(9, true);
        QCOMPARE(form.submitText(), QStringLiteral("创建 2 个任务"));
        form.pickDate(QStringLiteral("2025-04-01"));
        // Text that is no date leaves the earlier pick standing, and so does the unknown priority
        // 5 below: the batch keeps 2025-04-01 and low.
        form.pickDate(QStringLiteral("never"));
        form.choosePriority(int(TaskPriority::low));
        form.choosePriority(5);

        // The steps go in their fixed order, whatever order they were ticked in.
        const auto batch = form.submit();
        // Stops the test before the result is dereferenced. Steps 3 and 1 were ticked in that
        // order, yet the list below holds record, step 1, before publish, step 3.
        QVERIFY(batch);
        QCOMPARE(batch->steps, (QList<ContentProductionTask>{ContentProductionTask::record, ContentProductionTask::publish}));
        QCOMPARE(batch->scheduledDate, QDate(2025, 4, 1));
        QCOMPARE(batch->priority, TaskPriority::low);
        QCOMPARE(batch->milestoneId, std::nullopt);

        // Dismissed, then opened again: the form starts afresh.
        loose.workflow.productionTasks()->finish(false);
        ProductionTaskDialogModel& again = loose.openedCreator();
        QCOMPARE(again.submitText(), QStringLiteral("创建 4 个任务"));
        QCOMPARE(again.dateText(), QStringLiteral("2025-03-03"));
        // Building a batch with submit() writes nothing by itself, and the dialog was dismissed,
        // so the store must be untouched.
        QVERIFY(loose.taskWrites().isEmpty());
    }

    // Covers the rule that a project with milestones blocks the batch until one of them is picked,
    // then follows an accepted batch through to the store.
    void aProjectWithMilestonesNeedsOneChosen()
    {
        WorkflowUnderTest page;
        ProductionTaskDialogModel& form = page.openedCreator();
        QVERIFY(form.hasMilestones());
        QCOMPARE(form.milestoneChoices().size(), 2);
        // The call also fills milestoneError(), which is read next; the order of the two checks
        // therefore matters.
        QVERIFY(!form.validate());
        QCOMPARE(form.milestoneError(), QStringLiteral("当前项目使用里程碑管理进度，请先选择任务所属里程碑。"));
        QVERIFY(page.taskWrites().isEmpty());

        // An id that is not among the choices is not taken, so the error stays. Picking "m2"
        // clears it at once, before validate() runs again.
        form.chooseMilestone(QStringLiteral("m9"));
        QVERIFY(!form.milestoneError().isEmpty());
        form.chooseMilestone(QStringLiteral("m2"));
        QCOMPARE(form.milestoneError(), QString());
        QVERIFY(form.validate());
        page.workflow.productionTasks()->finish(true);
        QTRY_COMPARE(page.noticeTexts(), QStringList{"已创建 4 个制作任务。"});
        // The four tasks go to the store in a single call, and the batch is announced once rather
        // than once per task.
        QCOMPARE(page.taskWrites(), QStringList{"createMany:完成口播稿,录制,剪辑,发布"});
        QCOMPARE(page.tasks.inputs.at(0).milestoneId, std::optional(QStringLiteral("m2")));
        QCOMPARE(page.announcementsOf(taskDataKind), 1);
    }

    // A dialog left, or accepted while its form does not validate, creates nothing and tells
    // nothing.
    void aBatchNotAcceptedCreatesNothing_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("dismissed") << false;
        QTest::newRow("accepted without its milestone") << true;
    }

    void aBatchNotAcceptedCreatesNothing()
    {
        QFETCH(bool, confirmed);
        WorkflowUnderTest page;
        page.openedCreator();
        page.workflow.productionTasks()->finish(confirmed);
        // Waiting for the action's end gives the checks below their meaning, as nothing has been
        // written or told before it has run either.
        QTRY_COMPARE(page.finished.count(), 1);
        QVERIFY(page.taskWrites().isEmpty());
        QVERIFY(page.noticeTexts().isEmpty());
        QCOMPARE(page.announcementsOf(taskDataKind), 0);
    }

    // A failed change gives its fixed notice and announces nothing. A change that was stored is
    // told as stored even when the item's reload after it fails: the page keeps that failure.
    void failedChangesShowTheirNotice_data()
    {
        // With reloadFails false the write itself fails; with true the write succeeds and the read
        // after it fails. The last column counts the task announcements expected.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("reloadFails");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<int>("announced");
        QTest::newRow("create") << "create" << false << QStringList{"!制作任务创建失败。"} << 0;
        QTest::newRow("create, then the reload") << "create" << true << QStringList{"已创建 4 个制作任务。"} << 1;
        QTest::newRow("tick") << "tick" << false << QStringList{"!任务状态更新失败。"} << 0;
        // A successful tick has no notice of its own, so this row expects an empty list but still
        // one announcement.
        QTest::newRow("tick, then the reload") << "tick" << true << QStringList() << 1;
        QTest::newRow("delete") << "delete" << false << QStringList{"!任务删除失败。"} << 0;
    }

    void failedChangesShowTheirNotice()
    {
        QFETCH(QString, change);
        QFETCH(bool, reloadFails);
        QFETCH(QStringList, notices);
        QFETCH(int, announced);
        // Having no project lets the create rows accept the form as it opens, with its four steps
        // ticked.
        WorkflowUnderTest page(std::nullopt);
        // The page has already loaded its item by now, so the failure meets the reload that
        // follows the stored change.
        if (reloadFails) {
            page.contents.byId.failNext(QStringLiteral("offline"));
        } else {
            // All three kinds of write are set to fail, though a row uses just one: createdMany
            // for create, saved for tick, removed for delete.
            page.tasks.createdMany.failNext(QStringLiteral("disk"));
            page.tasks.saved.failNext(QStringLiteral("disk"));
            page.tasks.removed.failNext(QStringLiteral("disk"));
        }
        if (change == u"create") {
            page.openedCreator();
            page.workflow.productionTasks()->finish(true);
        } else if (change == u"tick") {
            page.workflow.setTaskCompleted(QStringLiteral("t1"), true);
        } else {
            // This only puts the question; the delete itself starts when the confirmation is
            // finished with true.
            page.workflow.deleteTask(QStringLiteral("t1"));
            page.confirmation.finish(true);
        }
        QTRY_COMPARE(page.finished.count(), 1);
        QVERIFY(!page.actions.isBusy());
        QCOMPARE(page.noticeTexts(), notices);
        QCOMPARE(page.announcementsOf(taskDataKind), announced);
        // Only a failed reload becomes the page's error. A failed write is told by its notice and
        // leaves the page's own state clear.
        QCOMPARE(page.viewModel.hasError(), reloadFails);
    }

    // The item's tasks are read three times in all: by the page's first load, after the tick and
    // after the confirmed delete. The refused calls and the declined delete add no read.
    void tickingAndDeletingReloadTheItemsTasks()
    {
        WorkflowUnderTest page;
        QSignalSpy changed(&page.workflow, &ContentTaskWorkflow::changed);
        // Holding the save keeps the action running, so the busy state and the refused calls can
        // be checked at a known moment.
        auto held = page.tasks.saved.holdNext();
        page.workflow.setTaskCompleted(QStringLiteral("t2"), false);
        QVERIFY(page.actions.isBusy());
        QVERIFY(!changed.isEmpty());
        // Nothing else starts meanwhile: not even the question of a delete.
        QSignalSpy asked(&page.confirmation, &DialogHostBase::opened);
        page.workflow.deleteTask(QStringLiteral("t1"));
        page.workflow.setTaskCompleted(QStringLiteral("unknown"), true);
        QVERIFY(asked.isEmpty());
        held->complete(openTask(QStringLiteral("t2"), Objects::today));
        QTRY_VERIFY(!page.actions.isBusy());
        QCOMPARE(page.announcementsOf(taskDataKind), 1);

        // A delete asks first: declined, it deletes nothing; confirmed, it deletes.
        for (const bool confirmed : {false, true}) {
            // The loop waits for idle at its end, because the second delete would otherwise be
            // refused as the first tick's rivals were.
            page.workflow.deleteTask(QStringLiteral("t1"));
            QCOMPARE(page.confirmation.question(), ContentTaskWorkflow::deleteQuestion());
            page.confirmation.finish(confirmed);
            QTRY_VERIFY(!page.actions.isBusy());
        }
        // Two questions, one for each pass of the loop; the delete tried during the held save was
        // never asked.
        QCOMPARE(asked.count(), 2);
        QCOMPARE(page.announcementsOf(taskDataKind), 2);
        QCOMPARE(page.taskWrites(), (QStringList{"setCompleted:t2:false", "remove:t1"}));
        QVERIFY(page.noticeTexts().isEmpty());
        // Each change read the item's tasks again.
        QCOMPARE(page.tasks.forContent.calls, 3);
    }

    // The page's own sentences for the delete of one of the item's tasks.
    void theDeleteQuestion()
    {
        // The question needs no page to be read. The test above compares the dialog's question
        // with this same value, so checking the wording here covers both.
        const Confirmation question = ContentTaskWorkflow::deleteQuestion();
        QCOMPARE(question.title, QStringLiteral("删除任务？"));
        QCOMPARE(question.message, QStringLiteral("确定删除这个任务吗？\n删除后无法恢复。"));
        QCOMPARE(question.confirmText, QStringLiteral("删除"));
        QVERIFY(question.destructive);
    }

    void editingGoesThroughTheSharedEditor()
    {
        WorkflowUnderTest page;
        // The editor offers the stored content items as choices. One item is stored and two
        // choices are expected, so the list has one entry beyond the stored items.
        page.contents.all.value = {*page.viewModel.item()};
        TaskEditorModel& editor = page.openedEditor();
        QCOMPARE(editor.initialTitle(), QStringLiteral("完成口播稿"));
        QCOMPARE(editor.contentChoices().size(), 2);
        // The form has to take the new title before the dialog ends; the update follows once the
        // dialog is finished with true.
        QVERIFY(editor.submit(QStringLiteral("改写口播稿"), QString()));
        page.workflow.taskEditor()->finish(true);
        QTRY_COMPARE(page.taskWrites(), QStringList{"update:t1"});
        QCOMPARE(page.tasks.inputs.at(0).title, QStringLiteral("改写口播稿"));
        // Needs a wait of its own, since the write is logged before the change is announced.
        QTRY_COMPARE(page.announcementsOf(taskDataKind), 1);

        // Dismissed, nothing changes; a failed update shows its notice.
        page.openedEditor();
        page.workflow.taskEditor()->finish(false);
        // Set only after the dismissed dialog, which saves nothing. Updates and ticks share this
        // switch.
        page.tasks.saved.failNext(QStringLiteral("disk"));
        QVERIFY(page.openedEditor().submit(QStringLiteral("x"), QString()));
        page.workflow.taskEditor()->finish(true);
        QTRY_COMPARE(page.noticeTexts(), QStringList{"!任务更新失败。"});
        // The failed update is logged too, along with its input, so two entries appear while the
        // announcements stay at one.
        QCOMPARE(page.taskWrites(), (QStringList{"update:t1", "update:t1"}));
        QCOMPARE(page.tasks.inputs.at(1).title, QStringLiteral("x"));
        QCOMPARE(page.announcementsOf(taskDataKind), 1);
    }

    void editingStopsWhenItsChoicesFailToLoad()
    {
        WorkflowUnderTest page;
        // Watches the host directly, since openedEditor() would wait for a dialog that must not
        // open here.
        QSignalSpy opened(page.workflow.taskEditor(), &TaskEditorHost::opened);
        page.contents.all.failNext(QStringLiteral("disk"));
        page.workflow.editTask(QStringLiteral("t1"));
        QTRY_COMPARE(page.noticeTexts(), QStringList{"!任务编辑选项加载失败，请重试。"});
        QVERIFY(opened.isEmpty());
        QVERIFY(!page.actions.isBusy());
    }

    // The page goes while the editor's choices load: their answer touches nothing.
    void aWorkflowGoneWhileLoadingChangesNothing()
    {
        WorkflowUnderTest page;
        auto held = page.contents.all.holdNext();
        // A second workflow over the same page, held by pointer so that it can be destroyed while
        // its load is still pending.
        auto workflow =
            std::make_unique<ContentTaskWorkflow>(page.viewModel, page.confirmation, page.runAction(), page.clock);
        workflow->editTask(QStringLiteral("t1"));
        workflow.reset();
        held->complete({});
        // Waits until the held answer has been delivered; checked earlier, the empty write log
        // would prove nothing about the destroyed workflow.
        QTRY_COMPARE(page.contents.all.answered, 1);
        QVERIFY(page.taskWrites().isEmpty());
    }
};

CORVADI_TEST(ContentTaskWorkflowTest)

#include "content_task_workflow_test.moc"
