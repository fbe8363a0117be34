/*
 * Tests the project detail page's controller over a real view model and fake repositories.
 * PageUnderTest signs in, fills the fakes and loads the project; a test then calls the controller
 * as the page would, answers the dialog it opens, and waits for `actionFinished`. The results are
 * read from the fakes' logs and call counts, the recorded announcements and the controller's
 * texts. Operations finish through the event loop, so most checks wait for a signal count first,
 * and checks that nothing happened run the posted events before looking.
 */
#include "core/utils/errors.h"
#include "core/view_model/choice.h"
#include "features/planning/planning_fixture.h"
#include "features/planning/view_model_fixture.h"
#include "features/project_detail/presentation/milestone_editor_host.h"
#include "features/project_detail/presentation/project_deletion_questions.h"
#include "features/project_detail/presentation/project_detail_page_controller.h"
#include "features/inbox/model/inbox_data_kind.h"
#include "features/project_detail/provider/project_detail_view_model.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/tasks/model/task_data_kind.h"
#include "features/tasks/presentation/task_editor_model.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using Fixture = ViewModelFixture;
using State = PageController::State;
const QString projectId = QStringLiteral("p1");

// The stage, platform and publish day set here are what the content row's texts are checked
// against.
ContentItem linkedContent(const QString& id)
{
    ContentItem item;
    item.id = id;
    item.userId = Fixture::userA;
    item.projectId = projectId;
    item.title = QStringLiteral("第一期");
    item.stage = ContentStage::editing;
    item.platform = ContentPlatform::xiaohongshu;
    item.plannedPublishAt = QDate(2026, 3, 5);
    return item;
}

// Adds to the plain sample a sort order, which decides where a new milestone goes, and a target
// day.
Milestone milestoneOf(const QString& id, int sortOrder)
{
    Milestone milestone = sampleMilestone(id, projectId);
    milestone.sortOrder = sortOrder;
    milestone.targetDate = QDate(2026, 3, 5);
    return milestone;
}

// The view model, controller and spy are built by their member initialisers before the
// constructor's body runs. The controller therefore exists before the first load and follows it
// from the start. The order of the members matters: the controller refers to the view model, and
// the spy to the controller.
struct PageUnderTest : Fixture {
    PageUnderTest()
    {
        signIn();
        projects.byId.value = sampleProject(projectId);
        // The orders 0 and 4 leave a gap, so a new milestone placed by the highest order gets 5,
        // while one placed by the count would get 2.
        milestones.forProject.value = {milestoneOf(QStringLiteral("m1"), 0), milestoneOf(QStringLiteral("m2"), 4)};
        // With today at 2025-03-03 these fall on 2 March and 4 March: one overdue task, one
        // upcoming, none for today.
        tasks.forProject.value = {openTask(QStringLiteral("late"), today.addDays(-1), TaskPriority::high),
                                  openTask(QStringLiteral("soon"), today.addDays(1), TaskPriority::low)};
        contents.forProject.value = {linkedContent(QStringLiteral("c1"))};
        // The answers must be in place before this load. It also uses one call of each fake it
        // asks, so tests compare later counts with a baseline.
        await(viewModel.load());
    }

    ProjectDetailViewModel viewModel{
        session, projectId, ProjectDetailViewModel::Repositories{projects, milestones, tasks, contents}, taskChanges,
        changes, clock};
    int syncCalls = 0;
    bool syncFails = false;
    // Stands in for the sync pass. It reads `syncFails` on each call, so a test can switch it
    // after construction, and since it is a coroutine, the exception reaches whoever awaits it and
    // not the plain call.
    ProjectDetailPageController controller{viewModel, clock, [this]() -> QCoro::Task<> {
                                               ++syncCalls;
                                               if (syncFails) {
                                                   throw StateError(QStringLiteral("offline"));
                                               }
                                               co_return;
                                           }};
    QSignalSpy finished{&controller, &PageController::actionFinished};

    // Needs at least one finished action; tests wait for the count before they call it.
    ActionOutcome lastOutcome() const { return finished.last().at(0).value<ActionOutcome>(); }
};

// The ids of an editor's choices, "" for its no-choice entry.
QStringList choiceValues(const QVariantList& choices)
{
    QStringList values;
    for (const QVariant& choice : choices) {
        values << choice.value<Choice>().value.toString();
    }
    return values;
}

// Returns once the events posted before the call have run.
void runPostedEvents()
{
    // Events of equal priority are delivered in the order they were posted, so once the marker's
    // own queued call has run, those posted earlier have run too. Work that those events post in
    // their turn may still be waiting. The name change only serves as a signal the spy can wait
    // for.
    QObject marker;
    QSignalSpy reached(&marker, &QObject::objectNameChanged);
    QMetaObject::invokeMethod(
        &marker, [&marker] { marker.setObjectName(QStringLiteral("reached")); }, Qt::QueuedConnection);
    QVERIFY(reached.wait());
}

} // namespace

class ProjectDetailPageControllerTest : public QObject {
    Q_OBJECT

private slots:
    void textsOfTheHeaderSectionsAndRows()
    {
        PageUnderTest page;
        const ProjectDetailPageController& controller = page.controller;
        QCOMPARE(controller.state(), State::Content);
        // The status and both dates come from the sample project, the counts below from the lists
        // PageUnderTest sets.
        QCOMPARE(controller.statusLabel(), QStringLiteral("已完成"));
        QCOMPARE(controller.statusTone(), StatusTone::Quiet);
        QCOMPARE(controller.startDateText(), QStringLiteral("2025.3.1"));
        QCOMPARE(controller.targetDateText(), QStringLiteral("2025.4.30"));
        QCOMPARE(controller.milestonesSubtitle(), QStringLiteral("2 个里程碑"));
        QCOMPARE(controller.tasksSubtitle(), QStringLiteral("2 个执行任务"));
        QCOMPARE(controller.contentsSubtitle(), QStringLiteral("1 条关联内容"));

        const ProjectContentRow row = page.controller.contentModel()->items().at(0);
        QCOMPARE(row.stageLabel, QStringLiteral("剪辑中"));
        QCOMPARE(row.platformLabels, QStringList{"小红书"});
        QCOMPARE(row.publishText, QStringLiteral("计划发布 2026.3.5"));
    }

    // The rows are the view model's milestones, groups and content items, as of its last change.
    void theRowsFollowTheViewModel()
    {
        PageUnderTest page;
        const QDate today = Fixture::today;
        // Builds the expected rows with the same `of` the row type offers, so the comparisons
        // below check which tasks each group holds and in what order. The wording of a row is
        // checked separately at the end.
        const auto taskRows = [today](const QList<TaskItem>& tasks) {
            QList<ProjectTaskRow> rows;
            for (const TaskItem& task : tasks) {
                rows << ProjectTaskRow::of(task, today);
            }
            return rows;
        };
        QList<ProjectMilestoneRow> milestoneRows;
        for (const MilestoneOverview& overview : page.viewModel.milestoneOverviews()) {
            milestoneRows << ProjectMilestoneRow::of(overview);
        }
        QCOMPARE(page.controller.milestoneModel()->items(), milestoneRows);
        QCOMPARE(page.controller.overdueTaskModel()->items(), taskRows(page.viewModel.overdueTasks()));
        QCOMPARE(page.controller.todayTaskModel()->items(), taskRows(page.viewModel.todayTasks()));
        QCOMPARE(page.controller.upcomingTaskModel()->items(), taskRows(page.viewModel.upcomingTasks()));
        QCOMPARE(page.controller.completedTaskModel()->items(), taskRows(page.viewModel.completedTasks()));
        // Keeps the comparison of milestone rows from passing with two empty lists.
        QCOMPARE(milestoneRows.size(), 2);
        // The sample day is one before 3 March, hence 2025.3.2.
        QCOMPARE(page.controller.overdueTaskModel()->items().at(0).subtitle, QStringLiteral("已逾期 · 2025.3.2"));
    }

    void theStateFollowsTheLoads()
    {
        PageUnderTest page;
        // A second view model over the same fakes, because the page's own one has already loaded
        // and could no longer show the first load's state.
        ProjectDetailViewModel fresh{page.session,
                                     projectId,
                                     ProjectDetailViewModel::Repositories{page.projects, page.milestones, page.tasks,
                                                                          page.contents},
                                     page.taskChanges,
                                     page.changes,
                                     page.clock};
        // No sync function is given, as this test never refreshes.
        ProjectDetailPageController controller{fresh, page.clock, {}};
        // Held before the load starts, so the load stops at the project's answer and the Loading
        // state can be seen.
        auto held = page.projects.byId.holdNext();
        Started<void> load(fresh.load());
        QCOMPARE(controller.state(), State::Loading);
        held->complete(sampleProject(projectId));
        load.result();
        QCOMPARE(controller.state(), State::Content);

        // A reload over a shown project keeps it until the reload fails.
        page.projects.byId.value.reset();
        // The held answer takes the place of `value` for this call. Completing it with no project
        // is what turns the shown content into a failure.
        auto missing = page.projects.byId.holdNext();
        Started<void> reload(fresh.load());
        QCOMPARE(controller.state(), State::Content);
        missing->complete(std::nullopt);
        reload.result();
        QCOMPARE(controller.state(), State::Failure);
    }

    // Milestones are created and edited in the milestone editor; a deletion asks first.
    void milestoneOperationsGoThroughTheViewModel()
    {
        PageUnderTest page;
        MilestoneEditorHost& editor = *page.controller.milestoneEditor();
        // The milestone editor is open as soon as this returns, so the test can use it without
        // waiting.
        page.controller.createMilestone();
        QCOMPARE(editor.editor()->dialogTitle(), QStringLiteral("新建里程碑"));
        editor.editor()->setTitle(QStringLiteral("粗剪"));
        editor.editor()->setStatusIndex(1);
        editor.finish(true);
        // Each operation is waited for before the next starts, which keeps the fake's log and its
        // recorded fields in a known order.
        QTRY_COMPARE(page.finished.count(), 1);
        page.controller.editMilestone(QStringLiteral("m1"));
        QCOMPARE(editor.editor()->title(), sampleMilestone("m1", projectId).title);
        editor.editor()->setTitle(QStringLiteral("精剪"));
        editor.editor()->setDescription(QStringLiteral("d"));
        editor.editor()->setStatusIndex(0);
        editor.finish(true);
        QTRY_COMPARE(page.finished.count(), 2);
        // Completing asks nothing and opens no editor; it is written as an update of the
        // milestone.
        page.controller.completeMilestone(QStringLiteral("m2"));
        QTRY_COMPARE(page.finished.count(), 3);
        page.controller.deleteMilestone(QStringLiteral("m2"));
        QCOMPARE(page.controller.confirmation()->question(),
                 milestoneDeletionQuestion(sampleMilestone("m2", projectId)));
        page.controller.confirmation()->finish(true);
        QTRY_COMPARE(page.finished.count(), 4);

        // Four operations give four entries, the completion of m2 among them as an update with its
        // title unchanged.
        QCOMPARE(page.milestones.log,
                 (QStringList{"create:p1:粗剪", "update:m1:精剪", "update:m2:" + sampleMilestone("m2", projectId).title,
                              "remove:m2"}));
        // A blank description reaches the view model as an empty one; the new milestone goes last.
        QCOMPARE(page.milestones.fields.at(0).description, std::optional(QString()));
        QCOMPARE(page.milestones.fields.at(0).status, MilestoneStatus::inProgress);
        // One more than the highest order on the page: 4 + 1 = 5.
        QCOMPARE(page.milestones.fields.at(0).sortOrder, 5);
        QCOMPARE(page.milestones.fields.at(1).status, MilestoneStatus::notStarted);
        QCOMPARE(page.milestones.fields.at(2).status, MilestoneStatus::completed);
        // One announcement for each of the four writes.
        QCOMPARE(page.announcementsOf(milestoneDataKind), 4);
    }

    void aFailedMilestoneOperationCarriesTheNotice()
    {
        PageUnderTest page;
        // Makes only the next removal fail. The exception's message differs from the notice
        // expected below, which shows that the page gives its own text and not the repository's.
        page.milestones.removed.failNext(QStringLiteral("Milestone no longer exists."));
        page.controller.deleteMilestone(QStringLiteral("m1"));
        page.controller.confirmation()->finish(true);
        QTRY_COMPARE(page.finished.count(), 1);
        QVERIFY(!page.lastOutcome().succeeded);
        QCOMPARE(page.lastOutcome().failureText, QStringLiteral("操作未完成，请稍后重试。"));
    }

    // The other views of tasks follow the change's announcement; a failed change announces nothing.
    void taskOperationsGoThroughTheTaskRoadAndReloadThePage()
    {
        PageUnderTest page;
        // The load in PageUnderTest has already been counted, so reloads are measured from here.
        const int loads = page.tasks.forProject.calls;
        page.controller.setTaskCompleted(QStringLiteral("late"), true);
        QTRY_COMPARE(page.finished.count(), 1);
        QVERIFY(page.lastOutcome().succeeded);
        QCOMPARE(page.announcementsOf(taskDataKind), 1);
        // A successful change loads the page's tasks once more, not once for the change and again
        // for its announcement.
        QCOMPARE(page.tasks.forProject.calls, loads + 1);

        page.tasks.removed.failNext(QStringLiteral("Task no longer exists."));
        page.controller.deleteTask(QStringLiteral("soon"));
        QCOMPARE(page.controller.confirmation()->question(), projectTaskDeletionQuestion());
        page.controller.confirmation()->finish(true);
        QTRY_COMPARE(page.finished.count(), 2);
        QVERIFY(!page.lastOutcome().succeeded);
        QCOMPARE(page.lastOutcome().failureText, QStringLiteral("操作未完成，请稍后重试。"));
        // Both counts stay where the first change left them: the failed deletion neither announces
        // nor reloads.
        QCOMPARE(page.announcementsOf(taskDataKind), 1);
        QCOMPARE(page.tasks.forProject.calls, loads + 1);
        // The removal is in the log although it failed, so the log shows what was asked of the
        // repository and not what succeeded.
        QCOMPARE(page.tasks.log, (QStringList{"setCompleted:late:true", "remove:soon"}));
    }

    // Creating offers only this project, locked, with its milestones and linked content items.
    void aNewTaskJoinsTheShownProject()
    {
        PageUnderTest page;
        TaskEditorHost& host = *page.controller.taskEditor();
        // Unlike the milestone editor, the task editor is waited for after the call, so the spy is
        // set up first.
        QSignalSpy opened(&host, &TaskEditorHost::opened);
        page.controller.createTask();
        QTRY_COMPARE(opened.count(), 1);
        TaskEditorModel& editor = *host.editor();
        QVERIFY(editor.projectLocked());
        QCOMPARE(editor.projectSelection(), projectId);
        // The empty entry stands for no project and is listed even though the project is locked.
        QCOMPARE(choiceValues(editor.projectChoices()), (QStringList{"", "p1"}));
        QCOMPARE(choiceValues(editor.contentChoices()), (QStringList{"", "c1"}));
        editor.start();
        QTRY_COMPARE(idsOf(editor.milestones()), (QStringList{"m1", "m2"}));
        // The one call is the page's own load: the editor got its milestones from what the page
        // had already loaded and asked the repository for nothing.
        QCOMPARE(page.milestones.forProject.calls, 1);

        // The editor must accept the submit before the host is finished with yes; finishing is
        // what lets the waiting controller write the task.
        QVERIFY(editor.submit(QStringLiteral("剪辑"), {}));
        host.finish(true);
        QTRY_COMPARE(page.finished.count(), 1);
        QCOMPARE(page.tasks.inputs.at(0).projectId, std::optional(projectId));
        QCOMPARE(page.announcementsOf(taskDataKind), 1);
    }

    // Editing offers every project and content item, may move the task, and asks for the
    // milestones of the chosen project.
    void anEditMayMoveTheTask()
    {
        PageUnderTest page;
        // p2 and c9 exist only in the full lists, not in the answers for this project, so their
        // presence among the choices shows that an edit reads the full lists.
        page.projects.all.value = {sampleProject(projectId), sampleProject(QStringLiteral("p2"))};
        page.contents.all.value = {linkedContent(QStringLiteral("c1")), linkedContent(QStringLiteral("c9"))};
        TaskEditorHost& host = *page.controller.taskEditor();
        QSignalSpy opened(&host, &TaskEditorHost::opened);
        page.controller.editTask(QStringLiteral("late"));
        QTRY_COMPARE(opened.count(), 1);
        TaskEditorModel& editor = *host.editor();
        QVERIFY(!editor.projectLocked());
        QCOMPARE(choiceValues(editor.projectChoices()), (QStringList{"", "p1", "p2"}));
        QCOMPARE(choiceValues(editor.contentChoices()), (QStringList{"", "c1", "c9"}));
        editor.selectProject(QStringLiteral("p2"));
        // The page itself only asks for p1, so a request for p2 can only come from the editor's
        // new selection.
        QTRY_VERIFY(page.milestones.requestedProjects.contains(QStringLiteral("p2")));

        QVERIFY(editor.submit(QStringLiteral("改期"), {}));
        host.finish(true);
        QTRY_COMPARE(page.finished.count(), 1);
        QCOMPARE(page.tasks.log, QStringList{"update:late"});
        // The update carries the newly chosen project, which is how the task moves.
        QCOMPARE(page.tasks.inputs.at(0).projectId, std::optional(QStringLiteral("p2")));
        QCOMPARE(page.announcementsOf(taskDataKind), 1);
    }

    // Dismissing an editor or answering a deletion's question with no writes nothing.
    void aDismissedDialogChangesNothing()
    {
        PageUnderTest page;
        ProjectDetailPageController& controller = page.controller;
        // The task editor is tried on its own because its opening has to be waited for, while the
        // dialogs in the list below open during the call.
        QSignalSpy taskEditorOpened(controller.taskEditor(), &TaskEditorHost::opened);
        controller.createTask();
        QTRY_COMPARE(taskEditorOpened.count(), 1);
        controller.taskEditor()->finish(false);

        const QList<std::function<void()>> openings{
            [&] { controller.createMilestone(); },
            [&] { controller.editMilestone(QStringLiteral("m1")); },
            [&] { controller.deleteMilestone(QStringLiteral("m1")); },
            [&] { controller.deleteTask(QStringLiteral("late")); },
        };
        // Paired with `openings` by index: the host at each place is the one its opening uses. An
        // entry added to one list needs its partner in the other.
        QList<DialogHostBase*> hosts{controller.milestoneEditor(), controller.milestoneEditor(),
                                     controller.confirmation(), controller.confirmation()};
        for (qsizetype i = 0; i < openings.size(); ++i) {
            // A new spy for each round, since both hosts appear twice and an older count would
            // carry over.
            QSignalSpy opened(hosts[i], &DialogHostBase::opened);
            openings[i]();
            QCOMPARE(opened.count(), 1);
            hosts[i]->finish(false);
        }
        // Work that a dismissed dialog had wrongly queued would run here, before the checks that
        // nothing was written, announced or finished.
        runPostedEvents();
        QVERIFY(page.tasks.log.isEmpty());
        QVERIFY(page.milestones.log.isEmpty());
        QVERIFY(page.announced.isEmpty());
        QCOMPARE(page.finished.count(), 0);
    }

    void editChoicesThatFailToLoadOpenNoEditor()
    {
        PageUnderTest page;
        QSignalSpy opened(page.controller.taskEditor(), &TaskEditorHost::opened);
        // An edit needs the full content list for its choices, so failing that one answer stops it
        // before the editor opens. The action still finishes, with a notice about the choices and
        // not the general one.
        page.contents.all.failNext(QStringLiteral("offline"));
        page.controller.editTask(QStringLiteral("late"));
        QTRY_COMPARE(page.finished.count(), 1);
        QVERIFY(!page.lastOutcome().succeeded);
        QCOMPARE(page.lastOutcome().failureText, QStringLiteral("任务编辑选项加载失败，请重试。"));
        QCOMPARE(opened.count(), 0);
    }

    // A change made on another page, or pulled by a sync pass, reaches the shown project at once,
    // once per announcement of what it shows.
    void aChangeElsewhereReachesTheShownPage()
    {
        PageUnderTest page;
        const int loads = page.projects.byId.calls;
        // The page shows no inbox items, so this kind must not cause a load. The posted events run
        // before the count is checked, to give a wrong reload the chance to show up.
        page.changes.announce({inboxItemDataKind});
        runPostedEvents();
        QCOMPARE(page.projects.byId.calls, loads);

        // Changed before the announcement, so the reload finds the new answer.
        page.tasks.forProject.value = {openTask(QStringLiteral("ticked elsewhere"), Fixture::today)};
        // Two kinds the page shows, in one announcement, lead to one load and not two.
        page.changes.announce({taskDataKind, projectDataKind});
        QTRY_COMPARE(page.projects.byId.calls, loads + 1);
        // The fake counts a call when it begins, so the count above can be reached while the load
        // is still running. The tasks are compared only once it has ended.
        QTRY_VERIFY(!page.viewModel.isLoading());
        QCOMPARE(idsOf(page.viewModel.tasks()), QStringList{"ticked elsewhere"});
        QCOMPARE(page.controller.tasksSubtitle(), QStringLiteral("1 个执行任务"));
    }

    // Pulling down, F5 and the failure card's retry sync, then load the project again, also when
    // the sync pass failed.
    void aRefreshSyncsThenLoads_data()
    {
        QTest::addColumn<bool>("syncFails");
        QTest::newRow("sync passes") << false;
        QTest::newRow("sync fails") << true;
    }

    void aRefreshSyncsThenLoads()
    {
        QFETCH(bool, syncFails);
        PageUnderTest page;
        const int before = page.projects.byId.calls;
        // Set after construction, so the first load is the same in both rows and only the refresh
        // meets the failure.
        page.syncFails = syncFails;
        page.controller.refresh();
        // The sync starts within refresh() itself, so no waiting is needed for this count.
        QCOMPARE(page.syncCalls, 1);
        QTRY_VERIFY(!page.controller.isRefreshing());
        // Exactly one load follows in both rows; an exception from the sync does not keep the
        // project from being read again.
        QCOMPARE(page.projects.byId.calls, before + 1);
    }
};

CORVADI_TEST(ProjectDetailPageControllerTest)
#include "project_detail_page_controller_test.moc"
