/*
 * Builds the tasks page's view models over the scripted repositories, wires them into the page's
 * controller, and seeds a small week of data. The controller gets contents and sync passes from
 * two coroutines that read the fixture's own fields when they run, so a test can change
 * contentItems or syncFails at any time before the call. Repository values are different: the view
 * models see a new one after their next load, which reloadAll starts and waits for.
 */
#include "tasks_page_fixture.h"

#include "core/utils/errors.h"
#include "support/coroutine_runner.h"

namespace {

QCoro::Task<> sync(TasksPageFixture* fixture)
{
    // Counted before the failure check, so syncCalls includes the passes that fail.
    ++fixture->syncCalls;
    if (fixture->syncFails) {
        throw StateError(QStringLiteral("offline"));
    }
    co_return;
}

QCoro::Task<QList<ContentItem>> offeredContents(TasksPageFixture* fixture)
{
    co_return fixture->contentItems;
}

} // namespace

TasksPageFixture::TasksPageFixture()
{
    // The session is signed in before the view models exist, so each of them is built over a
    // signed-in session.
    signIn();
    tasksViewModel = std::make_unique<TasksViewModel>(session, tasks, taskChanges, changes, clock);
    todayViewModel = std::make_unique<TodayViewModel>(session, repository, taskChanges, changes, clock);
    projectsViewModel = std::make_unique<ProjectsViewModel>(session, projects, changes);
    milestonesViewModel = std::make_unique<MilestonesViewModel>(session, milestones);
    MilestonesViewModel& milestoneSource = *milestonesViewModel;
    // The callbacks keep a reference to the milestones view model and the fixture's this pointer,
    // so the controller must not outlive either.
    controller = std::make_unique<TasksPageController>(
        TasksPageController::Services{
            *tasksViewModel, *todayViewModel, *projectsViewModel,
            [&milestoneSource](QString projectId) { return milestoneSource.milestonesOf(std::move(projectId)); },
            [this] { return offeredContents(this); }, [this] { return sync(this); }},
        clock);
}

TasksPageFixture::~TasksPageFixture()
{
    // The controller goes first because its callbacks point into the view models. Those are then
    // disposed in the reverse of the order in which they were built.
    controller.reset();
    milestonesViewModel->dispose();
    projectsViewModel->dispose();
    todayViewModel->dispose();
    tasksViewModel->dispose();
}

void TasksPageFixture::reloadAll()
{
    await(tasksViewModel->refresh());
    await(todayViewModel->refresh());
    await(projectsViewModel->refresh());
}

void seedWeek(TasksPageFixture& fixture)
{
    const QDate today = ViewModelFixture::today;
    Project first = projectNamed(QStringLiteral("p1"));
    first.name = QStringLiteral("短视频系列");
    fixture.projects.all.value = {first, projectNamed(QStringLiteral("p2"))};
    Milestone milestone = milestoneOf(QStringLiteral("m1"), QStringLiteral("p1"));
    milestone.title = QStringLiteral("第一季");
    fixture.milestones.forProject.value = {milestone};
    ContentItem content = contentItem(QStringLiteral("c1"), ContentStage::idea, std::nullopt);
    content.title = QStringLiteral("开箱视频");
    content.projectId = QStringLiteral("p1");
    fixture.contents.all.value = {content};
    // The same content is given twice because the editor's offered contents come from
    // contentItems, not from the contents repository.
    fixture.contentItems = {content};

    TaskItem linked = openTask(QStringLiteral("a"), today, TaskPriority::high, 1);
    linked.title = QStringLiteral("剪辑第二期");
    linked.notes = QStringLiteral("粗剪后发给合作方");
    linked.projectId = QStringLiteral("p1");
    linked.milestoneId = QStringLiteral("m1");
    linked.contentId = QStringLiteral("c1");
    fixture.tasks.all.value = {
        linked,
        openTask(QStringLiteral("b"), today, TaskPriority::low, 2),
        openTask(QStringLiteral("later"), today.addDays(1)),
        completedTask(QStringLiteral("done"), today, utcInstant(today, QTime(10, 0))),
    };
    // The view models were built before these values were set, so they have to load again to show
    // them.
    fixture.reloadAll();
}
