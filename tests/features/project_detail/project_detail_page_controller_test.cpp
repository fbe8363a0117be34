#include "core/utils/errors.h"
#include "core/view_model/choice.h"
#include "features/planning/planning_fixture.h"
#include "features/planning/view_model_fixture.h"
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

namespace {

using Fixture = ViewModelFixture;
using Body = ProjectDetailPageController::Body;
const QString projectId = QStringLiteral("p1");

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

Milestone milestoneOf(const QString& id, int sortOrder)
{
    Milestone milestone = sampleMilestone(id, projectId);
    milestone.sortOrder = sortOrder;
    milestone.targetDate = QDate(2026, 3, 5);
    return milestone;
}

struct PageUnderTest : Fixture {
    PageUnderTest()
    {
        signIn();
        projects.byId.value = sampleProject(projectId);
        milestones.forProject.value = {milestoneOf(QStringLiteral("m1"), 0), milestoneOf(QStringLiteral("m2"), 4)};
        tasks.forProject.value = {openTask(QStringLiteral("late"), today.addDays(-1), TaskPriority::high),
                                  openTask(QStringLiteral("soon"), today.addDays(1), TaskPriority::low)};
        contents.forProject.value = {linkedContent(QStringLiteral("c1"))};
        await(viewModel.load());
    }

    ProjectDetailViewModel viewModel{
        session, projectId, ProjectDetailViewModel::Repositories{projects, milestones, tasks, contents}, taskChanges,
        changes, clock};
    int syncCalls = 0;
    bool syncFails = false;
    ProjectDetailPageController controller{viewModel, clock, [this]() -> QCoro::Task<> {
                                               ++syncCalls;
                                               if (syncFails) {
                                                   throw StateError(QStringLiteral("offline"));
                                               }
                                               co_return;
                                           }};
    QSignalSpy finished{&controller, &PageController::actionFinished};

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
        QCOMPARE(controller.body(), Body::Project);
        QCOMPARE(controller.statusLabel(), QStringLiteral("已完成"));
        QCOMPARE(controller.statusTone(), StatusTone::Quiet);
        QCOMPARE(controller.startDateText(), QStringLiteral("2025.3.1"));
        QCOMPARE(controller.targetDateText(), QStringLiteral("2025.4.30"));
        QCOMPARE(controller.milestonesSubtitle(), QStringLiteral("2 个里程碑"));
        QCOMPARE(controller.tasksSubtitle(), QStringLiteral("2 个执行任务"));
        QCOMPARE(controller.contentsSubtitle(), QStringLiteral("1 条关联内容"));

        const MilestoneOverview overview{milestoneOf(QStringLiteral("m1"), 0), 42, 3, 1};
        QCOMPARE(ProjectDetailPageController::milestoneProgressText(overview), QStringLiteral("42% · 1/3"));
        QCOMPARE(ProjectDetailPageController::milestoneTargetText(overview.milestone), QStringLiteral("目标 2026.3.5"));
        // A completed milestone offers no "标记完成".
        QVERIFY(ProjectDetailPageController::canComplete(overview.milestone));
        Milestone completed = overview.milestone;
        completed.status = MilestoneStatus::completed;
        QVERIFY(!ProjectDetailPageController::canComplete(completed));
        QCOMPARE(ProjectDetailPageController::milestoneTone(completed), StatusTone::Brand);
        QCOMPARE(ProjectDetailPageController::deleteQuestion(overview.milestone),
                 QStringLiteral("“Scripts”将被删除，关联 Task 会保留在项目中。"));
        Milestone undated = overview.milestone;
        undated.targetDate.reset();
        QCOMPARE(ProjectDetailPageController::milestoneTargetText(undated), QStringLiteral("目标 未设置"));

        const ProjectContentRow row = page.controller.contentModel()->items().at(0);
        QCOMPARE(row.stageLabel, QStringLiteral("剪辑中"));
        QCOMPARE(row.platformLabels, QStringList{"小红书"});
        QCOMPARE(row.publishText, QStringLiteral("计划发布 2026.3.5"));
    }

    void aTaskSubtitleTellsAnOverdueOpenTask_data()
    {
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("open, yesterday") << -1 << false << QStringLiteral("已逾期 · 2025.3.2");
        QTest::newRow("completed, yesterday") << -1 << true << QStringLiteral("高优先级 · 2025.3.2");
        QTest::newRow("open, today") << 0 << false << QStringLiteral("高优先级 · 2025.3.3");
    }

    void aTaskSubtitleTellsAnOverdueOpenTask()
    {
        QFETCH(int, dayOffset);
        QFETCH(bool, completed);
        QFETCH(QString, expected);
        PageUnderTest page;
        const QDate day = Fixture::today.addDays(dayOffset);
        TaskItem task = openTask(QStringLiteral("t"), day, TaskPriority::high);
        if (completed) {
            task = completedTask(QStringLiteral("t"), day, utcInstant(Fixture::today));
            task.priority = TaskPriority::high;
        }
        QCOMPARE(page.controller.taskSubtitle(task), expected);
        QCOMPARE(page.controller.isOverdue(task), !completed && dayOffset < 0);
    }

    void theBodyFollowsTheLoads()
    {
        PageUnderTest page;
        ProjectDetailViewModel fresh{page.session,
                                     projectId,
                                     ProjectDetailViewModel::Repositories{page.projects, page.milestones, page.tasks,
                                                                          page.contents},
                                     page.taskChanges,
                                     page.changes,
                                     page.clock};
        ProjectDetailPageController controller{fresh, page.clock, {}};
        auto held = page.projects.byId.holdNext();
        Started<void> load(fresh.load());
        QCOMPARE(controller.body(), Body::Loading);
        held->complete(sampleProject(projectId));
        load.result();
        QCOMPARE(controller.body(), Body::Project);

        // A reload over a shown project keeps it until the reload fails.
        page.projects.byId.value.reset();
        auto missing = page.projects.byId.holdNext();
        Started<void> reload(fresh.load());
        QCOMPARE(controller.body(), Body::Project);
        missing->complete(std::nullopt);
        reload.result();
        QCOMPARE(controller.body(), Body::Failure);
    }

    void milestoneOperationsGoThroughTheViewModel()
    {
        PageUnderTest page;
        page.controller.saveMilestone({}, MilestoneDraft{QStringLiteral("粗剪"), QString(), MilestoneStatus::inProgress,
                                                         std::nullopt});
        QTRY_COMPARE(page.finished.count(), 1);
        page.controller.saveMilestone(QStringLiteral("m1"), MilestoneDraft{QStringLiteral("精剪"), QStringLiteral("d"),
                                                                            MilestoneStatus::notStarted, std::nullopt});
        QTRY_COMPARE(page.finished.count(), 2);
        page.controller.completeMilestone(QStringLiteral("m2"));
        QTRY_COMPARE(page.finished.count(), 3);
        page.controller.deleteMilestone(QStringLiteral("m2"));
        QTRY_COMPARE(page.finished.count(), 4);

        QCOMPARE(page.milestones.log,
                 (QStringList{"create:p1:粗剪", "update:m1:精剪", "update:m2:" + sampleMilestone("m2", projectId).title,
                              "remove:m2"}));
        // A blank description reaches the view model as an empty one; the new milestone goes last.
        QCOMPARE(page.milestones.fields.at(0).description, std::optional(QString()));
        QCOMPARE(page.milestones.fields.at(0).sortOrder, 5);
        QCOMPARE(page.milestones.fields.at(2).status, MilestoneStatus::completed);
        QCOMPARE(page.announcementsOf(milestoneDataKind), 4);
    }

    void aFailedMilestoneOperationCarriesTheNotice()
    {
        PageUnderTest page;
        page.milestones.removed.failNext(QStringLiteral("Milestone no longer exists."));
        page.controller.deleteMilestone(QStringLiteral("m1"));
        QTRY_COMPARE(page.finished.count(), 1);
        QVERIFY(!page.lastOutcome().succeeded);
        QCOMPARE(page.lastOutcome().failureText, QStringLiteral("操作未完成，请稍后重试。"));
    }

    // The other views of tasks follow the change's announcement; a failed change announces nothing.
    void taskOperationsGoThroughTheTaskRoadAndReloadThePage()
    {
        PageUnderTest page;
        const int loads = page.tasks.forProject.calls;
        page.controller.setTaskCompleted(QStringLiteral("late"), true);
        QTRY_COMPARE(page.finished.count(), 1);
        QVERIFY(page.lastOutcome().succeeded);
        QCOMPARE(page.announcementsOf(taskDataKind), 1);
        QCOMPARE(page.tasks.forProject.calls, loads + 1);

        page.tasks.removed.failNext(QStringLiteral("Task no longer exists."));
        page.controller.deleteTask(QStringLiteral("soon"));
        QTRY_COMPARE(page.finished.count(), 2);
        QVERIFY(!page.lastOutcome().succeeded);
        QCOMPARE(page.lastOutcome().failureText, QStringLiteral("操作未完成，请稍后重试。"));
        QCOMPARE(page.announcementsOf(taskDataKind), 1);
        QCOMPARE(page.tasks.forProject.calls, loads + 1);
        QCOMPARE(page.tasks.log, (QStringList{"setCompleted:late:true", "remove:soon"}));
    }

    // Creating offers only this project, locked, with its milestones and linked content items.
    void aNewTaskJoinsTheShownProject()
    {
        PageUnderTest page;
        TaskEditorHost& host = *page.controller.taskEditor();
        QSignalSpy opened(&host, &TaskEditorHost::opened);
        page.controller.createTask();
        QTRY_COMPARE(opened.count(), 1);
        TaskEditorModel& editor = *host.editor();
        QVERIFY(editor.projectLocked());
        QCOMPARE(editor.projectSelection(), projectId);
        QCOMPARE(choiceValues(editor.projectChoices()), (QStringList{"", "p1"}));
        QCOMPARE(choiceValues(editor.contentChoices()), (QStringList{"", "c1"}));
        editor.start();
        QTRY_COMPARE(idsOf(editor.milestones()), (QStringList{"m1", "m2"}));
        QCOMPARE(page.milestones.forProject.calls, 1);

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
        QTRY_VERIFY(page.milestones.requestedProjects.contains(QStringLiteral("p2")));

        QVERIFY(editor.submit(QStringLiteral("改期"), {}));
        host.finish(true);
        QTRY_COMPARE(page.finished.count(), 1);
        QCOMPARE(page.tasks.log, QStringList{"update:late"});
        QCOMPARE(page.tasks.inputs.at(0).projectId, std::optional(QStringLiteral("p2")));
        QCOMPARE(page.announcementsOf(taskDataKind), 1);
    }

    void aDismissedEditorChangesNothing()
    {
        PageUnderTest page;
        QSignalSpy opened(page.controller.taskEditor(), &TaskEditorHost::opened);
        page.controller.createTask();
        QTRY_COMPARE(opened.count(), 1);
        page.controller.taskEditor()->finish(false);
        runPostedEvents();
        QVERIFY(page.tasks.log.isEmpty());
        QVERIFY(page.announced.isEmpty());
        QCOMPARE(page.finished.count(), 0);
    }

    void editChoicesThatFailToLoadOpenNoEditor()
    {
        PageUnderTest page;
        QSignalSpy opened(page.controller.taskEditor(), &TaskEditorHost::opened);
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
        page.changes.announce({inboxItemDataKind});
        runPostedEvents();
        QCOMPARE(page.projects.byId.calls, loads);

        page.tasks.forProject.value = {openTask(QStringLiteral("ticked elsewhere"), Fixture::today)};
        page.changes.announce({taskDataKind, projectDataKind});
        QTRY_COMPARE(page.projects.byId.calls, loads + 1);
        QTRY_VERIFY(!page.viewModel.isLoading());
        QCOMPARE(idsOf(page.viewModel.tasks()), QStringList{"ticked elsewhere"});
        QCOMPARE(page.controller.tasksSubtitle(), QStringLiteral("1 个执行任务"));
    }

    void pullingSyncsThenLoads_data()
    {
        QTest::addColumn<bool>("syncFails");
        QTest::addColumn<int>("loads");
        QTest::newRow("sync passes") << false << 1;
        QTest::newRow("sync fails") << true << 0;
    }

    void pullingSyncsThenLoads()
    {
        QFETCH(bool, syncFails);
        QFETCH(int, loads);
        PageUnderTest page;
        const int before = page.projects.byId.calls;
        page.syncFails = syncFails;
        page.controller.pullToRefresh();
        QCOMPARE(page.syncCalls, 1);
        QTRY_COMPARE(page.projects.byId.calls, before + loads);
    }
};

CORVADI_TEST(ProjectDetailPageControllerTest)
#include "project_detail_page_controller_test.moc"
