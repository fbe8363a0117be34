/*
 * Drives the projects page controller with real view models over fake repositories whose data,
 * failures and timing the tests control. Data flows from the fakes through the project and task
 * view models into the cards, the summary and the page state. Actions flow back: the controller
 * opens an editor or a question, the test answers through the dialog host, and the repository's
 * log and the actionFinished signal show the result. Loads and writes finish through the event
 * loop, so their results are awaited with the QTRY macros. One action runs at a time, so tests
 * that chain actions wait for each outcome first.
 */
#include "core/utils/errors.h"
#include "features/planning/planning_fixture.h"
#include "features/planning/view_model_fixture.h"
#include "features/projects/presentation/project_deletion_question.h"
#include "features/projects/presentation/project_editor_model.h"
#include "features/projects/presentation/projects_page_controller.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/tasks/model/task_data_kind.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Fixture = ViewModelFixture;
using State = PageController::State;

// The project id is set afterwards because the card counts assign a task to its project by that id
// alone; whether it is completed decides the first number of "1/2".
TaskItem taskOf(const QString& id, const QString& projectId, bool completed)
{
    TaskItem task = completed ? completedTask(id, Fixture::today, utcInstant(Fixture::today))
                              : openTask(id, Fixture::today);
    task.projectId = projectId;
    return task;
}

// The page with its data in place. The view models and the controller are built before the
// constructor body runs, and signIn comes last, so the fakes are filled before the session has a
// user.
struct PageUnderTest : Fixture {
    PageUnderTest()
    {
        Project bare = sampleProject(QStringLiteral("p2"));
        bare.startDate.reset();
        bare.targetDate.reset();
        // Five tags are one more than a card shows, which makes the cut to four visible.
        bare.tags = QStringList{"1", "2", "3", "4", "5"};
        projects.all.value = {sampleProject(QStringLiteral("p1")), bare};
        // Project p1 gets one completed and one open task, hence "1/2". The loose task is given no
        // project here and counts on neither card.
        tasks.all.value = {taskOf(QStringLiteral("t1"), QStringLiteral("p1"), true),
                           taskOf(QStringLiteral("t2"), QStringLiteral("p1"), false), openTask("loose", today)};
        signIn();
    }

    // The controller takes both view models, so they have to be declared before it: members are
    // constructed in this order and destroyed in reverse.
    ProjectsViewModel projectsViewModel{session, projects, changes};
    TasksViewModel tasksViewModel{session, tasks, taskChanges, changes, clock};
    int syncCalls = 0;
    bool syncFails = false;
    ProjectsPageController controller{projectsViewModel, tasksViewModel, clock, [this]() -> QCoro::Task<> {
                                          // Counted before the possible throw, so a failed pass
                                          // counts too. The co_return below makes the lambda a
                                          // coroutine, which means the error is carried by the
                                          // task and surfaces where the controller awaits it.
                                          ++syncCalls;
                                          if (syncFails) {
                                              throw StateError(QStringLiteral("offline"));
                                          }
                                          co_return;
                                      }};

    // The editor the page shows now.
    ProjectEditorModel& editor() { return *controller.projectEditor()->editor(); }

    // What the editor dialog does on "保存": the host hears of it only when the form is accepted.
    void submitEditor()
    {
        // When submit returns false the host is not told anything, so the dialog stays open with
        // its inputs and can be corrected and submitted again.
        if (editor().submit()) {
            controller.projectEditor()->finish(true);
        }
    }

    // Opens the editor as "新建项目" (no id) or a card's "编辑" does, names the project and saves.
    void saveNamed(const QString& projectId, const QString& name)
    {
        if (projectId.isEmpty()) {
            controller.createProject();
        } else {
            controller.editProject(projectId);
        }
        editor().setName(name);
        submitEditor();
    }

    // A card's "删除", answered.
    void deleteAnswering(const QString& projectId, bool confirmed)
    {
        // This call only asks the question; the removal depends on the answer given in the next
        // line.
        controller.deleteProject(projectId);
        controller.confirmation()->finish(confirmed);
    }
};

// The outcomes of the controller's actions, as the page hears them.
QList<ActionOutcome> outcomesOf(const QSignalSpy& spy)
{
    QList<ActionOutcome> outcomes;
    for (const QList<QVariant>& arguments : spy) {
        // Each spy entry is the argument list of one emission, and the outcome is its first
        // argument. The result keeps the order of emission.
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
        QCOMPARE(page.controller.state(), State::Content);

        QCOMPARE(cards[0].statusLabel, QStringLiteral("已完成"));
        QCOMPARE(cards[0].progressText, QStringLiteral("40%"));
        QCOMPARE(cards[0].dateRangeText, QStringLiteral("2025.3.1 → 2025.4.30"));
        QCOMPARE(cards[0].openLabel, QStringLiteral("打开项目 · 1/2 Tasks"));
        // Only the text up to the date is compared; the rest of the label is left open.
        QVERIFY(cards[0].createdText.startsWith(QStringLiteral("创建于 2025/02/01 ")));

        QCOMPARE(cards[1].dateRangeText, QStringLiteral("未设置 → 未设置"));
        QCOMPARE(cards[1].openLabel, QStringLiteral("打开项目 · 0/0 Tasks"));
        QCOMPARE(cards[1].visibleTags, (QStringList{"1", "2", "3", "4"}));
        // The quotation marks inside the project name appear unchanged within the outer quotes of
        // the message.
        QCOMPARE(projectDeletionQuestion(cards[0].project),
                 Confirmation::deletion(QStringLiteral("删除项目？"),
                                        QStringLiteral("“春季系列 \"Spring\"”将从本地工作台中删除。关联任务会保留。")));
    }

    void theCountsFollowTheTasks()
    {
        PageUnderTest page;
        page.tasks.all.value.append(taskOf(QStringLiteral("t3"), QStringLiteral("p2"), true));
        // Lets a load that is still running end first, so the announcement reaches an idle view
        // model.
        QTRY_VERIFY(!page.tasksViewModel.isLoading());
        // Changing the fake's list notifies nobody; the announcement is what makes the task view
        // model read again. The added task is completed, so p2 goes from "0/0" to "1/1".
        page.changes.announce({taskDataKind});
        QTRY_COMPARE(page.controller.cardModel()->items()[1].openLabel, QStringLiteral("打开项目 · 1/1 Tasks"));
    }

    void theStateFollowsTheViewModel()
    {
        PageUnderTest page;
        // Holds back the next read so the Loading state lasts long enough to be checked; without
        // it the load could end before the comparison.
        auto held = page.projects.all.holdNext();
        page.projectsViewModel.reload();
        QCOMPARE(page.controller.state(), State::Loading);
        held->fail(StateError(QStringLiteral("disk")));
        QTRY_COMPARE(page.controller.state(), State::Failure);

        page.projects.all.value.clear();
        // This read is not held, so it succeeds with an empty list. That must lead from Failure to
        // Empty, not leave the old error showing.
        page.projectsViewModel.reload();
        QTRY_COMPARE(page.controller.state(), State::Empty);
        QCOMPARE(page.controller.summary(), QStringLiteral("0 个项目 · 聚焦目标与推进节奏"));
    }

    void columnsFollowTheGridWidth_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        // The rows sit on both sides of each limit: 900 and 720 already belong to the wider
        // layout, while one less gives one column fewer.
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
        page.saveNamed({}, QStringLiteral("新项目"));
        // Waiting here is required: an action started while another is running is dropped, and the
        // log would then lack an entry.
        QTRY_COMPARE(finished.count(), 1);
        page.saveNamed(QStringLiteral("p1"), QStringLiteral("改名"));
        QTRY_COMPARE(finished.count(), 2);
        page.deleteAnswering(QStringLiteral("p2"), true);
        QTRY_COMPARE(finished.count(), 3);
        QCOMPARE(page.projects.log, (QStringList{"create:新项目", "update:p1:改名", "remove:p2"}));
        for (const ActionOutcome& outcome : outcomesOf(finished)) {
            QVERIFY(outcome.succeeded);
        }
    }

    // "编辑" opens the editor on that project and "删除" asks about it; dismissing either writes
    // nothing and reports nothing. An id no project has opens nothing.
    void theEditorAndTheQuestionAreAboutTheChosenProject()
    {
        PageUnderTest page;
        QSignalSpy finished(&page.controller, &PageController::actionFinished);
        QSignalSpy editorOpened(page.controller.projectEditor(), &DialogHostBase::opened);
        QSignalSpy asked(page.controller.confirmation(), &DialogHostBase::opened);
        // The reference into the view model's list is last used before the final save, the one
        // write in this test.
        const Project& first = page.projectsViewModel.projects().at(0);

        page.controller.editProject(first.id);
        QCOMPARE(editorOpened.count(), 1);
        QCOMPARE(page.editor().title(), QStringLiteral("编辑项目"));
        QCOMPARE(page.editor().name(), first.name);
        page.controller.projectEditor()->finish(false);

        page.controller.createProject();
        QCOMPARE(page.editor().title(), QStringLiteral("新建项目"));
        // The editor was just open on another project, so an empty name shows that nothing is
        // carried over into a new one.
        QVERIFY(page.editor().name().isEmpty());
        page.controller.projectEditor()->finish(false);

        page.deleteAnswering(first.id, false);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(page.controller.confirmation()->question(), projectDeletionQuestion(first));

        page.controller.editProject(QStringLiteral("gone"));
        page.controller.deleteProject(QStringLiteral("gone"));
        // The two openings are the edit and the create above; the unknown id added neither an
        // editor nor a question.
        QCOMPARE(editorOpened.count(), 2);
        QCOMPARE(asked.count(), 1);

        // A save answered after all of them is the first and only outcome and write.
        page.saveNamed({}, QStringLiteral("后来"));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(page.projects.log, QStringList{"create:后来"});
    }

    // The date order is checked in the open editor: the refusal reaches the page as a failed save
    // with its notice, the editor stays open with every input, and a corrected form saves.
    void aTargetDayBeforeTheStartDayIsRefusedInTheOpenEditor()
    {
        PageUnderTest page;
        QSignalSpy finished(&page.controller, &PageController::actionFinished);
        QSignalSpy closed(page.controller.projectEditor(), &DialogHostBase::closed);
        page.controller.createProject();
        page.editor().setName(QStringLiteral("春季"));
        page.editor().setStartDate(QDate(2026, 3, 5));
        page.editor().setTargetDate(QDate(2026, 3, 4));
        page.submitEditor();
        // Compared without waiting, because the refusal is reported during submit and no
        // repository call is involved.
        QCOMPARE(finished.count(), 1);
        const ActionOutcome refusal = outcomesOf(finished).at(0);
        QCOMPARE(refusal.action, ProjectsPageController::saveAction);
        QVERIFY(!refusal.succeeded);
        QCOMPARE(refusal.failureText, ProjectEditorModel::dateOrderMessage);
        QVERIFY(closed.isEmpty());
        // A refused form must not count as a running action, or the corrected save below would be
        // dropped.
        QVERIFY(!page.controller.isBusy());

        // The same day as the start is accepted, so moving the target from 4 to 5 March is enough.
        page.editor().setTargetDate(QDate(2026, 3, 5));
        page.submitEditor();
        QTRY_COMPARE(finished.count(), 2);
        QVERIFY(outcomesOf(finished).at(1).succeeded);
        QCOMPARE(page.projects.log, QStringList{"create:春季"});
    }

    void aFailedSaveCarriesTheNoticeAndASecondSaveMeanwhileIsDropped()
    {
        PageUnderTest page;
        QSignalSpy finished(&page.controller, &PageController::actionFinished);
        // Keeps the first save unfinished, so the controller stays busy while the other two
        // actions arrive.
        auto held = page.projects.saved.holdNext();
        page.saveNamed({}, QStringLiteral("first"));
        QTRY_VERIFY(page.controller.isBusy());
        // Both answers resume before the held save fails (queued in order), so they find it running.
        page.saveNamed({}, QStringLiteral("second"));
        page.deleteAnswering(QStringLiteral("p1"), true);
        // The repository's message is about dates, but the page shows its own general notice and
        // not this text.
        held->fail(StateError(QStringLiteral("Target date cannot be before start date.")));
        QTRY_COMPARE(finished.count(), 1);
        const ActionOutcome outcome = outcomesOf(finished).at(0);
        QVERIFY(!outcome.succeeded);
        QCOMPARE(outcome.failureText, QStringLiteral("操作未完成，请检查日期或稍后重试。"));
        // The dropped save and delete left no write, and the outcome count of one shows they were
        // not reported either. The failed create is logged because the call itself was made.
        QCOMPARE(page.projects.log, QStringList{"create:first"});
        QVERIFY(!page.controller.isBusy());
    }

    void pullingSyncsThenReloadsTheProjects_data()
    {
        QTest::addColumn<bool>("syncFails");
        QTest::addColumn<int>("reloads");
        QTest::newRow("sync passes") << false << 1;
        QTest::newRow("sync fails") << true << 1;
    }

    // The tasks follow what the pass announces; the page reloads its own list, after a failed pass
    // too.
    void pullingSyncsThenReloadsTheProjects()
    {
        QFETCH(bool, syncFails);
        QFETCH(int, reloads);
        PageUnderTest page;
        // A task load still under way would raise the counter later and spoil the comparison at
        // the end.
        QTRY_VERIFY(!page.tasksViewModel.isLoading());
        // Loads have already happened while the page was set up, so reloads are measured as a
        // difference from these counts.
        const int projectLoads = page.projects.all.calls;
        const int taskLoads = page.tasks.all.calls;
        page.syncFails = syncFails;
        page.controller.refresh();
        QCOMPARE(page.syncCalls, 1);
        QTRY_COMPARE(page.projects.all.calls, projectLoads + reloads);
        // The fake sync pass announces no changes, so the tasks have no reason to load again.
        QCOMPARE(page.tasks.all.calls, taskLoads);
    }
};

CORVADI_TEST(ProjectsPageControllerTest)
#include "projects_page_controller_test.moc"
