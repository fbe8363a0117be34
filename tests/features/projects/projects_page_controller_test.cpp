#include "core/utils/errors.h"
#include "features/planning/planning_fixture.h"
#include "features/planning/view_model_fixture.h"
#include "features/projects/presentation/projects_page_controller.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/tasks/model/task_data_kind.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Fixture = ViewModelFixture;
using Body = ProjectsPageController::Body;

ProjectDraft draftNamed(const QString& name)
{
    return ProjectDraft{ProjectFields{.name = name}};
}

TaskItem taskOf(const QString& id, const QString& projectId, bool completed)
{
    TaskItem task = completed ? completedTask(id, Fixture::today, utcInstant(Fixture::today))
                              : openTask(id, Fixture::today);
    task.projectId = projectId;
    return task;
}

struct PageUnderTest : Fixture {
    PageUnderTest()
    {
        Project bare = sampleProject(QStringLiteral("p2"));
        bare.startDate.reset();
        bare.targetDate.reset();
        bare.tags = QStringList{"1", "2", "3", "4", "5"};
        projects.all.value = {sampleProject(QStringLiteral("p1")), bare};
        tasks.all.value = {taskOf(QStringLiteral("t1"), QStringLiteral("p1"), true),
                           taskOf(QStringLiteral("t2"), QStringLiteral("p1"), false), openTask("loose", today)};
        signIn();
    }

    ProjectsViewModel projectsViewModel{session, projects, changes};
    TasksViewModel tasksViewModel{session, tasks, taskChanges, changes, clock};
    int syncCalls = 0;
    bool syncFails = false;
    ProjectsPageController controller{projectsViewModel, tasksViewModel, [this]() -> QCoro::Task<> {
                                          ++syncCalls;
                                          if (syncFails) {
                                              throw StateError(QStringLiteral("offline"));
                                          }
                                          co_return;
                                      }};
};

// The outcomes of the controller's actions, as the page hears them.
QList<ActionOutcome> outcomesOf(const QSignalSpy& spy)
{
    QList<ActionOutcome> outcomes;
    for (const QList<QVariant>& arguments : spy) {
        outcomes << arguments.at(0).value<ActionOutcome>();
    }
    return outcomes;
}

} // namespace

class ProjectsPageControllerTest : public QObject {
    Q_OBJECT

private slots:
    void cardsShowTheProjectsWithTheirTaskCounts()
    {
        PageUnderTest page;
        const QList<ProjectCard>& cards = page.controller.cardModel()->items();
        QCOMPARE(idsOf(cards), (QStringList{"p1", "p2"}));
        QCOMPARE(page.controller.summary(), QStringLiteral("2 个项目 · 聚焦目标与推进节奏"));
        QCOMPARE(page.controller.body(), Body::Cards);

        QCOMPARE(cards[0].statusLabel, QStringLiteral("已完成"));
        QCOMPARE(cards[0].progressText, QStringLiteral("40%"));
        QCOMPARE(cards[0].dateRangeText, QStringLiteral("2025.3.1 → 2025.4.30"));
        QCOMPARE(cards[0].openLabel, QStringLiteral("打开项目 · 1/2 Tasks"));
        QVERIFY(cards[0].createdText.startsWith(QStringLiteral("创建于 2025/02/01 ")));

        QCOMPARE(cards[1].dateRangeText, QStringLiteral("未设置 → 未设置"));
        QCOMPARE(cards[1].openLabel, QStringLiteral("打开项目 · 0/0 Tasks"));
        QCOMPARE(cards[1].visibleTags, (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(ProjectsPageController::deleteQuestion(cards[0].project),
                 QStringLiteral("“春季系列 \"Spring\"”将从本地工作台中删除。关联任务会保留。"));
    }

    void theCountsFollowTheTasks()
    {
        PageUnderTest page;
        page.tasks.all.value.append(taskOf(QStringLiteral("t3"), QStringLiteral("p2"), true));
        QTRY_VERIFY(!page.tasksViewModel.isLoading());
        page.changes.announce({taskDataKind});
        QTRY_COMPARE(page.controller.cardModel()->items()[1].openLabel, QStringLiteral("打开项目 · 1/1 Tasks"));
    }

    void theBodyFollowsTheViewModel()
    {
        PageUnderTest page;
        auto held = page.projects.all.holdNext();
        page.projectsViewModel.reload();
        QCOMPARE(page.controller.body(), Body::Loading);
        held->fail(StateError(QStringLiteral("disk")));
        QTRY_COMPARE(page.controller.body(), Body::Failure);

        page.projects.all.value.clear();
        page.projectsViewModel.reload();
        QTRY_COMPARE(page.controller.body(), Body::Empty);
        QCOMPARE(page.controller.summary(), QStringLiteral("0 个项目 · 聚焦目标与推进节奏"));
    }

    void columnsFollowTheGridWidth_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("900") << 900.0 << 3;
        QTest::newRow("899") << 899.0 << 2;
        QTest::newRow("720") << 720.0 << 2;
        QTest::newRow("719") << 719.0 << 1;
    }

    void columnsFollowTheGridWidth()
    {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QCOMPARE(ProjectsPageController::columnCount(width), columns);
    }

    void savesCreateOrUpdateAndDeleteRemoves()
    {
        PageUnderTest page;
        QSignalSpy finished(&page.controller, &PageController::actionFinished);
        page.controller.saveProject({}, draftNamed(QStringLiteral("新项目")));
        QTRY_COMPARE(finished.count(), 1);
        page.controller.saveProject(QStringLiteral("p1"), draftNamed(QStringLiteral("改名")));
        QTRY_COMPARE(finished.count(), 2);
        page.controller.deleteProject(QStringLiteral("p2"));
        QTRY_COMPARE(finished.count(), 3);
        QCOMPARE(page.projects.log, (QStringList{"create:新项目", "update:p1:改名", "remove:p2"}));
        for (const ActionOutcome& outcome : outcomesOf(finished)) {
            QVERIFY(outcome.succeeded);
        }
    }

    void aFailedSaveCarriesTheNoticeAndASecondSaveMeanwhileIsDropped()
    {
        PageUnderTest page;
        QSignalSpy finished(&page.controller, &PageController::actionFinished);
        auto held = page.projects.saved.holdNext();
        page.controller.saveProject({}, draftNamed(QStringLiteral("first")));
        QVERIFY(page.controller.isBusy());
        page.controller.saveProject({}, draftNamed(QStringLiteral("second")));
        page.controller.deleteProject(QStringLiteral("p1"));
        held->fail(StateError(QStringLiteral("Target date cannot be before start date.")));
        QTRY_COMPARE(finished.count(), 1);
        const ActionOutcome outcome = outcomesOf(finished).at(0);
        QVERIFY(!outcome.succeeded);
        QCOMPARE(outcome.failureText, QStringLiteral("操作未完成，请检查日期或稍后重试。"));
        QCOMPARE(page.projects.log, QStringList{"create:first"});
        QVERIFY(!page.controller.isBusy());
    }

    void pullingSyncsThenReloadsTheProjects_data()
    {
        QTest::addColumn<bool>("syncFails");
        QTest::addColumn<int>("reloads");
        QTest::newRow("sync passes") << false << 1;
        QTest::newRow("sync fails") << true << 0;
    }

    // The tasks follow what the pass announces; the page reloads its own list.
    void pullingSyncsThenReloadsTheProjects()
    {
        QFETCH(bool, syncFails);
        QFETCH(int, reloads);
        PageUnderTest page;
        QTRY_VERIFY(!page.tasksViewModel.isLoading());
        const int projectLoads = page.projects.all.calls;
        const int taskLoads = page.tasks.all.calls;
        page.syncFails = syncFails;
        page.controller.pullToRefresh();
        QCOMPARE(page.syncCalls, 1);
        QTRY_COMPARE(page.projects.all.calls, projectLoads + reloads);
        QCOMPARE(page.tasks.all.calls, taskLoads);
    }
};

CORVADI_TEST(ProjectsPageControllerTest)
#include "projects_page_controller_test.moc"
