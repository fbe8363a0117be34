/*
 * Counts how often the task list, the project list and the Today overview are read after one task
 * change on the tasks page. Counting wrappers sit between the app's stored repositories and the
 * view models, and Today's repository reads through the same wrappers, so its reads are included.
 * The test creates one task, settles, resets the counters, makes the change through the page
 * controller and settles again before comparing. It runs with the fake cloud and with local
 * storage alone, and the expected numbers are the same for both.
 */
#include "core/utils/ostrel_local_date.h"
#include "core/view_model/data_changes.h"
#include "features/content/repository/session_content_repository.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/dashboard/repository/session_today_repository.h"
#include "features/planning/repository/planning_collaborators.h"
#include "features/planning/repository_fixture.h"
#include "features/projects/provider/milestones_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/projects/repository/session_milestone_repository.h"
#include "features/projects/repository/session_project_repository.h"
#include "features/sync/push_fixture.h"
#include "features/tasks/presentation/tasks_page_controller.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "features/tasks/repository/session_task_repository.h"
#include "features/tasks/service/task_change_service.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The app's task repository, counting the reads of the whole task list.
class CountingTaskRepository final : public TaskRepository {
public:
    // Keeps a reference, so the wrapped repository must outlive this one. In the page below it is
    // the member declared just before.
    explicit CountingTaskRepository(TaskRepository& stored) : stored_(stored) {}

    QCoro::Task<QList<TaskItem>> getAll() override
    {
        // Counted when the call is made, before the returned task is awaited. A read that is later
        // abandoned still counts.
        ++listReads;
        return stored_.getAll();
    }
    // The narrower reads are passed on uncounted, as the test is about reads of the whole list.
    QCoro::Task<QList<TaskItem>> getForDate(QDate date) override { return stored_.getForDate(date); }
    QCoro::Task<QList<TaskItem>> getForContent(QString id) override { return stored_.getForContent(std::move(id)); }
    QCoro::Task<QList<TaskItem>> getForProject(QString id) override { return stored_.getForProject(std::move(id)); }
    QCoro::Task<TaskItem> create(TaskCreateInput input) override { return stored_.create(std::move(input)); }
    QCoro::Task<QList<TaskItem>> createMany(QList<TaskCreateInput> inputs) override
    {
        return stored_.createMany(std::move(inputs));
    }
    QCoro::Task<TaskItem> update(QString id, TaskCreateInput input) override
    {
        return stored_.update(std::move(id), std::move(input));
    }
    QCoro::Task<TaskItem> setCompleted(QString id, bool isCompleted) override
    {
        return stored_.setCompleted(std::move(id), isCompleted);
    }
    QCoro::Task<> remove(QString id) override { return stored_.remove(std::move(id)); }

    int listReads = 0;

private:
    TaskRepository& stored_;
};

// The app's project repository, counting the reads of the whole project list.
class CountingProjectRepository final : public ProjectRepository {
public:
    explicit CountingProjectRepository(ProjectRepository& stored) : stored_(stored) {}

    QCoro::Task<QList<Project>> getAll() override
    {
        // Raised by whoever asks for the list: the projects view, Today's overview or the task
        // editor.
        ++listReads;
        return stored_.getAll();
    }
    QCoro::Task<std::optional<Project>> getById(QString id) override { return stored_.getById(std::move(id)); }
    QCoro::Task<ProjectProgressSnapshot> getProgress(QString id) override
    {
        return stored_.getProgress(std::move(id));
    }
    QCoro::Task<Project> create(ProjectFields fields) override { return stored_.create(std::move(fields)); }
    QCoro::Task<Project> update(QString id, ProjectFields fields) override
    {
        return stored_.update(std::move(id), std::move(fields));
    }
    QCoro::Task<> remove(QString id) override { return stored_.remove(std::move(id)); }

    int listReads = 0;

private:
    ProjectRepository& stored_;
};

// The app's Today repository, counting its overviews.
class CountingTodayRepository final : public TodayRepository {
public:
    explicit CountingTodayRepository(TodayRepository& stored) : stored_(stored) {}

    QCoro::Task<TodayOverview> getOverview() override
    {
        ++overviews;
        return stored_.getOverview();
    }

    int overviews = 0;

private:
    TodayRepository& stored_;
};

// Handed to the page controller in place of a real sync pass, so the passes in the test are those
// that settle() awaits or a change sets off.
QCoro::Task<> noSyncPass()
{
    co_return;
}

// The tasks page as the app wires it, over the app's repositories on a database: with remote sync,
// the sync engine pushes to and pulls from the fake cloud after every change; without it, nothing
// is recorded for a pass.
struct TasksPageOverDatabase {
    // Exactly one of the two fixtures is built, and the other pointer stays null. The reference
    // picks the sync fixture of whichever exists, so the rest of the page need not know which mode
    // it runs in.
    explicit TasksPageOverDatabase(bool remoteSync)
        : cloud(remoteSync ? std::make_unique<PushFixture>(true) : nullptr)
        , local(remoteSync ? nullptr : std::make_unique<RepositoryFixture>(false))
        , sync(cloud ? cloud->sync : *local)
    {
    }

    ~TasksPageOverDatabase()
    {
        // Lets running passes and loads finish while their targets still exist. The controller
        // goes next, because it was given references to the view models that are disposed after
        // it.
        settle();
        controller.reset();
        milestonesViewModel.dispose();
        projectsViewModel.dispose();
        todayViewModel.dispose();
        tasksViewModel.dispose();
    }

    // Waits for every sync pass queued so far and every load it or a change started.
    void settle()
    {
        await(sync.sync().syncNow());
        // A finished pass may have started loads through the change notices, so waiting for the
        // pass alone would leave reads uncounted.
        QTRY_VERIFY(!tasksViewModel.isLoading() && !todayViewModel.isLoading() && !projectsViewModel.isLoading());
    }

    void resetCounts()
    {
        tasks.listReads = 0;
        projects.listReads = 0;
        today.overviews = 0;
    }

    std::unique_ptr<PushFixture> cloud;
    std::unique_ptr<RepositoryFixture> local;
    // Must stay below the two pointers it is chosen from and above the members built from it, as
    // members are initialized in the order of their declaration.
    SyncFixture& sync;
    PlanningCollaborators collaborators{sync.session, *sync.database, *sync.coordinator, sync.changes, *sync.clock};
    SessionTaskRepository storedTasks{collaborators};
    CountingTaskRepository tasks{storedTasks};
    SessionProjectRepository storedProjects{collaborators};
    CountingProjectRepository projects{storedProjects};
    SessionMilestoneRepository milestones{collaborators};
    SessionContentRepository contents{collaborators};
    // Takes the counting wrappers for tasks and projects, so one overview also adds to both list
    // counters. Passing the stored repositories here would lower the expected counts.
    SessionTodayRepository storedToday{sync.session, tasks, projects, contents, milestones};
    CountingTodayRepository today{storedToday};
    TaskChangeService taskChanges{tasks};
    TasksViewModel tasksViewModel{sync.session, tasks, taskChanges, sync.changes, sync.clock};
    TodayViewModel todayViewModel{sync.session, today, taskChanges, sync.changes, sync.clock};
    ProjectsViewModel projectsViewModel{sync.session, projects, sync.changes};
    MilestonesViewModel milestonesViewModel{sync.session, milestones};
    // Held by pointer so that the destructor can end it ahead of the view models.
    std::unique_ptr<TasksPageController> controller = std::make_unique<TasksPageController>(
        TasksPageController::Services{
            tasksViewModel, todayViewModel, projectsViewModel,
            [this](QString projectId) { return milestonesViewModel.milestonesOf(std::move(projectId)); },
            [this] { return contents.getAll(); }, noSyncPass},
        sync.clock);
};

} // namespace

// The reads one task change costs on the tasks page: each view that shows tasks reads the task
// list once, whether or not the change is pushed and its copy pulled back.
class TaskChangeReadsTest : public QObject {
    Q_OBJECT

private slots:
    void oneChangeReadsTheTaskListOncePerView_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("remoteSync");
        QTest::addColumn<int>("taskListReads");
        QTest::addColumn<int>("overviews");
        QTest::addColumn<int>("projectListReads");
        // The tasks list and Today's overview show tasks; the projects list (whose progress a task
        // change may move) and the overview show projects, and the task editor reads them first.
        for (const bool remoteSync : {true, false}) {
            const char* sync = remoteSync ? "remote sync" : "local only";
            // Two task list reads are one for the tasks list and one inside the overview. The
            // three project list reads are one for the projects list, one inside the overview and
            // one for the editor.
            QTest::addRow("created, %s", sync) << "create" << remoteSync << 2 << 1 << 3;
            // Ticking opens no editor, so the project list is read twice instead of three times.
            QTest::addRow("ticked, %s", sync) << "tick" << remoteSync << 2 << 1 << 2;
        }
    }

    void oneChangeReadsTheTaskListOncePerView()
    {
        QFETCH(QString, change);
        QFETCH(bool, remoteSync);
        QFETCH(int, taskListReads);
        QFETCH(int, overviews);
        QFETCH(int, projectListReads);
        TasksPageOverDatabase page(remoteSync);
        TaskCreateInput existing;
        existing.title = QStringLiteral("Storyboard");
        // Scheduled for today by the fixture's clock, so the task belongs to Today's overview as
        // well as to the tasks list.
        existing.scheduledDate = OstrelLocalDate::today(*page.sync.clock);
        const TaskItem ticked = await(page.tasks.create(existing));
        page.settle();
        QCOMPARE(page.controller->rows().size(), 1);
        // Creating the first task has caused reads of its own. They have finished after settle(),
        // so resetting here leaves just those of the change under test.
        page.resetCounts();

        if (change == u"create") {
            TaskEditorHost& host = *page.controller->taskEditor();
            QSignalSpy opened(&host, &TaskEditorHost::opened);
            // The coroutine stays suspended while the editor is open, so it is started without
            // waiting and collected after finish().
            Started<void> editing(page.controller->showTaskEditor(std::nullopt));
            // The editor is fetched from the host after this signal, since opening it first waits
            // for the project list.
            QTRY_COMPARE(opened.count(), 1);
            QVERIFY(host.editor()->submit(QStringLiteral("Film"), QString()));
            host.finish(true);
            editing.result();
        } else {
            page.controller->setCompleted(ticked.id, true);
        }
        QTRY_VERIFY(!page.controller->isBusy());
        // The controller being idle does not mean the views have reloaded. The counters are final
        // only after the passes and loads have ended too.
        page.settle();

        QCOMPARE(page.tasks.listReads, taskListReads);
        QCOMPARE(page.today.overviews, overviews);
        QCOMPARE(page.projects.listReads, projectListReads);
        // What the page shows is the change.
        QCOMPARE(page.controller->rows().size(), change == u"create" ? 2 : 0);
        QCOMPARE(page.todayViewModel.todayCompletedTasks().size(), change == u"create" ? 0 : 1);
        // Without remote sync nothing is recorded for a pass, so there is no record to look at.
        if (remoteSync) {
            QCOMPARE(page.sync.record(SyncResourceType::task, ticked.id)->syncStatus, SyncStatus::synced);
        }
    }
};

CORVADI_TEST(TaskChangeReadsTest)
#include "task_change_reads_test.moc"
