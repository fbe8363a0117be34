/*
 * Gathers one project with its milestones, tasks, contents and progress in a `Loaded`, and moves
 * it into the members only when the load may still store. The task groups, milestone overviews and
 * summary are worked out from those members when asked for, so no second copy has to be kept in
 * step. Milestone and task edits leave the members alone: they go as closures to the base class's
 * mutate, and the changed values arrive with a later fetch().
 */
#include "features/project_detail/provider/project_detail_view_model.h"

#include "core/utils/errors.h"
#include "core/utils/first_failure.h"
#include "core/utils/ostrel_local_date.h"
#include "features/auth/provider/user_session.h"
#include "features/content/model/content_data_kinds.h"
#include "features/content/repository/content_repository.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/projects/repository/milestone_repository.h"
#include "features/projects/repository/project_repository.h"
#include "features/tasks/model/task_data_kind.h"
#include "features/tasks/model/task_timing.h"
#include "features/tasks/repository/task_repository.h"
#include "features/tasks/service/task_change_service.h"

#include <algorithm>

// Holds a whole load apart from the members until its reads have succeeded, so that a failed or
// stale load cannot leave new tasks beside old milestones.
struct ProjectDetailViewModel::Loaded {
    Project project;
    QList<Milestone> milestones;
    QList<TaskItem> tasks;
    QList<ContentItem> contents;
    ProjectProgressSnapshot progress;
};

// The repositories and the task change service are kept as references and not owned, so they must
// outlive every use made of them here. The clock is shared.
ProjectDetailViewModel::ProjectDetailViewModel(UserSession& session, QString projectId, Repositories repositories,
                                               TaskChangeService& taskChanges, DataChanges& changes,
                                               std::shared_ptr<Clock> clock, QObject* parent)
    : PageDataViewModel(session, changes, {projectDataKind, milestoneDataKind, taskDataKind, contentDataKind}, parent)
    , projectId_(std::move(projectId))
    , repositories_(repositories)
    , taskChanges_(taskChanges)
    , clock_(std::move(clock))
{
}

// Asks the clock at each call, so two task groups read on either side of midnight are formed
// against different days.
QDate ProjectDetailViewModel::today() const
{
    return OstrelLocalDate::today(*clock_);
}

QList<MilestoneOverview> ProjectDetailViewModel::milestoneOverviews() const
{
    QList<MilestoneOverview> overviews;
    for (const Milestone& milestone : milestones_) {
        // Looked up by id, so the overviews follow the order of `milestones_`, whatever order the
        // snapshot has.
        const MilestoneProgressResult result = progress_.milestoneResult(milestone.id).value_or(MilestoneProgressResult());
        overviews << MilestoneOverview{milestone, result.progress, result.totalTasks, result.completedTasks};
    }
    return overviews;
}

QList<TaskItem> ProjectDetailViewModel::overdueTasks() const
{
    return tasksWithTiming(tasks_, TaskTiming::overdue, today());
}

QList<TaskItem> ProjectDetailViewModel::todayTasks() const
{
    return tasksWithTiming(tasks_, TaskTiming::today, today());
}

QList<TaskItem> ProjectDetailViewModel::upcomingTasks() const
{
    return tasksWithTiming(tasks_, TaskTiming::upcoming, today());
}

QList<TaskItem> ProjectDetailViewModel::completedTasks() const
{
    return tasksWithTiming(tasks_, TaskTiming::completed, today());
}

QString ProjectDetailViewModel::projectProgressSummary() const
{
    // Three milestone results read "3 个 Milestones 等权平均"; without milestones, 2 completed tasks of
    // 5 read "2 / 5 Tasks".
    if (progress_.hasMilestones) {
        return QString::number(progress_.milestoneResults.size()) + QStringLiteral(" 个 Milestones 等权平均");
    }
    return QString::number(progress_.completedTasks) + QStringLiteral(" / ") + QString::number(progress_.totalTasks)
           + QStringLiteral(" Tasks");
}

QVariant ProjectDetailViewModel::projectValue() const
{
    // The invalid QVariant reads as undefined in QML, which is what the page sees before a project
    // is stored and after a reset.
    return project_ ? QVariant::fromValue(*project_) : QVariant();
}

QCoro::Task<> ProjectDetailViewModel::fetch(PageLoad load)
{
    // Both members are passed by value, so readAll works on copies in its own coroutine frame and
    // needs no view model once it has suspended.
    std::optional<Loaded> loaded = co_await readAll(load, repositories_, projectId_);
    // readAll checks for staleness only after its first read, so a load overtaken during the later
    // ones still returns a value; mayStore() has to be asked before any member is touched. Nothing
    // suspends between here and the last move, so the members change together.
    if (loaded && load.mayStore()) {
        project_ = std::move(loaded->project);
        milestones_ = std::move(loaded->milestones);
        tasks_ = std::move(loaded->tasks);
        contents_ = std::move(loaded->contents);
        progress_ = std::move(loaded->progress);
    }
}

QCoro::Task<std::optional<ProjectDetailViewModel::Loaded>> ProjectDetailViewModel::readAll(
    PageLoad load, Repositories repositories, QString projectId)
{
    std::optional<Project> project = co_await repositories.projects.getById(projectId);
    // Comes before the missing-project check and before the repositories are used again: a stale
    // load ends without a result and without an error.
    if (!load.isNewest()) {
        co_return std::nullopt;
    }
    if (!project) {
        throw StateError(projectMissingMessage);
    }
    // The four reads are started before the first is awaited, so they overlap instead of queueing.
    // The project was read alone before them, so a missing one costs no further reads.
    FirstFailure failures;
    auto milestones = failures.watch(repositories.milestones.getForProject(projectId));
    auto tasks = failures.watch(repositories.tasks.getForProject(projectId));
    auto contents = failures.watch(repositories.contents.getForProject(projectId));
    auto progress = failures.watch(repositories.projects.getProgress(projectId));
    std::optional<QList<Milestone>> loadedMilestones = co_await std::move(milestones);
    std::optional<QList<TaskItem>> loadedTasks = co_await std::move(tasks);
    std::optional<QList<ContentItem>> loadedContents = co_await std::move(contents);
    std::optional<ProjectProgressSnapshot> loadedProgress = co_await std::move(progress);
    // Must stay between the awaits and the dereferences below: a failed read has no value to give,
    // and dereferencing an empty optional is undefined.
    failures.rethrowFirst();
    co_return Loaded{*std::move(project), *std::move(loadedMilestones), *std::move(loadedTasks),
                     *std::move(loadedContents), *std::move(loadedProgress)};
}

// Until a load stores again, the task groups are empty, projectValue() is invalid and
// nextSortOrder() starts from 0.
void ProjectDetailViewModel::resetState()
{
    project_.reset();
    milestones_.clear();
    tasks_.clear();
    contents_.clear();
    progress_ = ProjectProgressSnapshot::empty();
}

// One past the highest order, not the number of milestones: when 1 is deleted from 0, 1, 2, the
// count would give 2 a second time, while this gives 3.
int ProjectDetailViewModel::nextSortOrder() const
{
    if (milestones_.isEmpty()) {
        return 0;
    }
    const auto highest = std::max_element(milestones_.cbegin(), milestones_.cend(),
                                          [](const Milestone& a, const Milestone& b) { return a.sortOrder < b.sortOrder; });
    return highest->sortOrder + 1;
}

QCoro::Task<> ProjectDetailViewModel::createMilestone(QString title, std::optional<QString> description,
                                                      MilestoneStatus status, std::optional<QDate> targetDate)
{
    const MilestoneFields fields{title, description, status, targetDate, nextSortOrder()};
    // This is a plain function that hands back mutate's task, so its parameters and locals end
    // when it returns. The closure therefore captures by value, as do those of the other
    // mutations.
    return mutate([this, fields] { return discardResult(repositories_.milestones.create(projectId_, fields)); });
}

QCoro::Task<> ProjectDetailViewModel::updateMilestone(Milestone milestone, QString title,
                                                      std::optional<QString> description, MilestoneStatus status,
                                                      std::optional<QDate> targetDate)
{
    // Only the id and the sort order come from `milestone`, so an edit keeps its place in the
    // list; the other fields are replaced by the arguments, and an empty optional is passed on as
    // none.
    const MilestoneFields fields{title, description, status, targetDate, milestone.sortOrder};
    return mutate(
        [this, id = milestone.id, fields] { return discardResult(repositories_.milestones.update(id, fields)); });
}

QCoro::Task<> ProjectDetailViewModel::completeMilestone(Milestone milestone)
{
    // Copied before the move: the order in which call arguments are initialised is unspecified, so
    // reading `milestone.title` beside std::move(milestone) could find it already emptied.
    const QString title = milestone.title;
    const std::optional<QString> description = milestone.description;
    const std::optional<QDate> targetDate = milestone.targetDate;
    return updateMilestone(std::move(milestone), title, description, MilestoneStatus::completed, targetDate);
}

QCoro::Task<> ProjectDetailViewModel::deleteMilestone(Milestone milestone)
{
    return mutate([this, id = milestone.id] { return repositories_.milestones.remove(id); });
}

QCoro::Task<> ProjectDetailViewModel::createTask(TaskCreateInput input)
{
    input.projectId = projectId_;
    return mutate([this, input] { return discardResult(taskChanges_.create(input)); });
}

QCoro::Task<> ProjectDetailViewModel::updateTask(TaskItem task, TaskCreateInput input)
{
    return mutate([this, id = task.id, input] { return discardResult(taskChanges_.update(id, input)); });
}

QCoro::Task<> ProjectDetailViewModel::deleteTask(TaskItem task)
{
    return mutate([this, id = task.id] { return taskChanges_.remove(id); });
}

// Passes on the wanted state instead of flipping the one in `task`, so an outdated `task` does not
// reverse the request.
QCoro::Task<> ProjectDetailViewModel::setTaskCompleted(TaskItem task, bool isCompleted)
{
    return mutate(
        [this, id = task.id, isCompleted] { return discardResult(taskChanges_.setCompleted(id, isCompleted)); });
}

// Offers all projects and contents, not just this project's, because an edit may move the task.
// Members are used only before the first co_await; after it the coroutine works on its locals.
QCoro::Task<ProjectTaskEditorOptions> ProjectDetailViewModel::loadTaskEditorOptions()
{
    FirstFailure failures;
    auto projects = failures.watch(repositories_.projects.getAll());
    auto contents = failures.watch(repositories_.contents.getAll());
    std::optional<QList<Project>> loadedProjects = co_await std::move(projects);
    std::optional<QList<ContentItem>> loadedContents = co_await std::move(contents);
    failures.rethrowFirst();
    co_return ProjectTaskEditorOptions{*std::move(loadedProjects), *std::move(loadedContents)};
}

// Takes the project chosen in the editor, which may differ from `projectId_`, and therefore does
// not answer from `milestones_`.
QCoro::Task<QList<Milestone>> ProjectDetailViewModel::loadMilestonesForTaskEditor(QString projectId)
{
    return repositories_.milestones.getForProject(std::move(projectId));
}
