/*
 * Turns the view model's project data into the page's texts and list rows, and runs the page's
 * actions on milestones and tasks. A `changed` signal from the view model rebuilds the rows
 * through `showRows`, while header texts are computed from the view model whenever they are read.
 * An action on an existing item looks it up by id, goes through a dialog where one is needed, and
 * hands the write to `runOperation`. The dialog steps are detached coroutines that may outlast the
 * controller, so they check a `LifeGuard` after waiting, before they touch members.
 */
#include "features/project_detail/presentation/project_detail_page_controller.h"

#include "core/utils/detached_task.h"
#include "core/utils/life_guard.h"
#include "core/utils/ostrel_date_formatter.h"
#include "core/utils/ostrel_local_date.h"
#include "features/content/model/content_item.h"
#include "features/project_detail/model/project_task_editor_options.h"
#include "features/project_detail/presentation/project_deletion_questions.h"
#include "features/project_detail/presentation/task_group_columns.h"
#include "features/project_detail/provider/project_detail_view_model.h"
#include "features/projects/model/milestone_overview.h"
#include "features/projects/model/planning_labels.h"
#include "features/projects/model/project.h"
#include "features/tasks/presentation/task_editor_draft.h"
#include "features/tasks/presentation/task_editor_model.h"

// The view model is held by reference and must outlive its use here. `clock_` has to stay declared
// before the two editor hosts, whose initialisers read it.
ProjectDetailPageController::ProjectDetailPageController(ProjectDetailViewModel& viewModel,
                                                         std::shared_ptr<Clock> clock, SyncPass syncPass,
                                                         QObject* parent)
    : PageController(std::move(syncPass), parent), viewModel_(viewModel), clock_(std::move(clock))
{
    // Shows what the view model already holds, since the connection below brings only later
    // changes.
    showRows();
    connect(&viewModel_, &ProjectDetailViewModel::changed, this, &ProjectDetailPageController::showRows);
}

void ProjectDetailPageController::showRows()
{
    QList<ProjectMilestoneRow> milestones;
    for (const MilestoneOverview& overview : viewModel_.milestoneOverviews()) {
        milestones << ProjectMilestoneRow::of(overview);
    }
    milestones_.show(std::move(milestones));
    // Read once for all four groups, so a rebuild that runs across midnight cannot judge them by
    // different days.
    const QDate today = OstrelLocalDate::today(*clock_);
    overdueTasks_.show(taskRowsOf(viewModel_.overdueTasks(), today));
    todayTasks_.show(taskRowsOf(viewModel_.todayTasks(), today));
    upcomingTasks_.show(taskRowsOf(viewModel_.upcomingTasks(), today));
    completedTasks_.show(taskRowsOf(viewModel_.completedTasks(), today));
    QList<ProjectContentRow> contents;
    for (const ContentItem& item : viewModel_.contents()) {
        contents << ProjectContentRow::of(item);
    }
    contents_.show(std::move(contents));
    // Comes last, so handlers find the new rows in place; it also makes QML reread the header
    // texts, which are not stored here.
    emit changed();
}

QList<ProjectTaskRow> ProjectDetailPageController::taskRowsOf(const QList<TaskItem>& tasks, QDate today) const
{
    QList<ProjectTaskRow> rows;
    for (const TaskItem& task : tasks) {
        rows << ProjectTaskRow::of(task, today);
    }
    return rows;
}

// Loading counts only while there is no project to show, so a reload keeps the content visible
// instead of falling back to a spinner. An error gives Failure even with a project at hand, and so
// does having no project once loading has ended.
PageController::State ProjectDetailPageController::currentState() const
{
    if (viewModel_.isLoading() && !viewModel_.project()) {
        return State::Loading;
    }
    return !viewModel_.hasError() && viewModel_.project() ? State::Content : State::Failure;
}

QCoro::Task<> ProjectDetailPageController::reloadLocal()
{
    return viewModel_.load();
}

QString ProjectDetailPageController::statusLabel() const
{
    const auto& project = viewModel_.project();
    return project ? labelOf(project->status) : QString();
}

StatusTone ProjectDetailPageController::statusTone() const
{
    const auto& project = viewModel_.project();
    // Without a project the tone falls back to that of an active one, while `statusLabel` is
    // empty.
    return headerToneOf(project ? project->status : ProjectStatus::active);
}

QString ProjectDetailPageController::startDateText() const
{
    const auto& project = viewModel_.project();
    // Without a project the formatter receives a null date, and the text for that case is its
    // choice; `targetDateText` works the same way.
    return formatOstrelShortDate(project ? project->startDay() : QDate());
}

QString ProjectDetailPageController::targetDateText() const
{
    const auto& project = viewModel_.project();
    return formatOstrelShortDate(project ? project->targetDay() : QDate());
}

QString ProjectDetailPageController::progressText() const
{
    return QString::number(viewModel_.progress().progress) + u'%';
}

qreal ProjectDetailPageController::progressValue() const
{
    // Dividing by 100.0 keeps the fraction: 42 gives 0.42, where whole-number division would give
    // 0.
    return viewModel_.progress().progress / 100.0;
}

QString ProjectDetailPageController::milestonesSubtitle() const
{
    return QString::number(viewModel_.milestones().size()) + QStringLiteral(" 个里程碑");
}

QString ProjectDetailPageController::tasksSubtitle() const
{
    return QString::number(viewModel_.tasks().size()) + QStringLiteral(" 个执行任务");
}

bool ProjectDetailPageController::hasTasks() const
{
    return !viewModel_.tasks().isEmpty();
}

QString ProjectDetailPageController::contentsSubtitle() const
{
    return QString::number(viewModel_.contents().size()) + QStringLiteral(" 条关联内容");
}

int ProjectDetailPageController::taskGroupColumns(qreal width, qreal spacing)
{
    return task_group_columns::columnsFor(width, spacing);
}

// Returns a copy, so the result stays valid when the view model replaces its list during a wait.
// An unknown id gives none, and the actions then do nothing; `task` follows the same rule.
std::optional<Milestone> ProjectDetailPageController::milestone(const QString& id) const
{
    for (const Milestone& milestone : viewModel_.milestones()) {
        if (milestone.id == id) {
            return milestone;
        }
    }
    return std::nullopt;
}

std::optional<TaskItem> ProjectDetailPageController::task(const QString& id) const
{
    for (const TaskItem& task : viewModel_.tasks()) {
        if (task.id == id) {
            return task;
        }
    }
    return std::nullopt;
}

// Goes through the overviews, the same source as the rows in `showRows`, to keep the editor's
// choices in the order seen on the page.
QList<Milestone> ProjectDetailPageController::shownMilestones() const
{
    QList<Milestone> milestones;
    for (const MilestoneOverview& overview : viewModel_.milestoneOverviews()) {
        milestones << overview.milestone;
    }
    return milestones;
}

// The common way to the view model for writes: it gives each the same failure notice, with
// `action` naming the operation.
void ProjectDetailPageController::runOperation(const QString& action, std::function<QCoro::Task<>()> operation)
{
    runAction<void>(action, std::move(operation), failureNotice);
}

void ProjectDetailPageController::createMilestone()
{
    // QML calls this as a plain void method, so the coroutine is detached instead of awaited.
    startDetached(saveFromMilestoneEditor(std::nullopt));
}

void ProjectDetailPageController::editMilestone(const QString& milestoneId)
{
    if (const std::optional<Milestone> edited = milestone(milestoneId)) {
        startDetached(saveFromMilestoneEditor(*edited));
    }
}

// Takes the milestone by value, because a reference to the caller's local would dangle once the
// coroutine suspends in the editor.
QCoro::Task<> ProjectDetailPageController::saveFromMilestoneEditor(std::optional<Milestone> edited)
{
    const LifeGuard alive(this);
    const std::optional<MilestoneDraft> draft = co_await milestoneEditor_.edit(edited);
    // `alive` is tested first: after the wait the controller may be gone, and `saveMilestone` uses
    // its members. No draft means the dialog was dismissed.
    if (alive && draft) {
        saveMilestone(edited ? std::optional(edited->id) : std::nullopt, *draft);
    }
}

void ProjectDetailPageController::saveMilestone(const std::optional<QString>& milestoneId, const MilestoneDraft& draft)
{
    if (!milestoneId) {
        // The lambda copies the draft, as the parameter is only a reference and the operation may
        // still need the values after this method returns.
        runOperation(QStringLiteral("createMilestone"), [this, draft] {
            return viewModel_.createMilestone(draft.title, draft.description, draft.status, draft.targetDate);
        });
        return;
    }
    // The milestone as shown now: a sync pass may have changed it while the editor was open.
    if (const std::optional<Milestone> edited = milestone(*milestoneId)) {
        // Two versions go to the view model: the milestone as it now stands and, separately, the
        // values the user typed.
        runOperation(QStringLiteral("updateMilestone"), [this, edited = *edited, draft] {
            return viewModel_.updateMilestone(edited, draft.title, draft.description, draft.status, draft.targetDate);
        });
    }
}

void ProjectDetailPageController::completeMilestone(const QString& milestoneId)
{
    // The milestone is passed on whole, not just its id, and no question is asked first.
    if (const std::optional<Milestone> completed = milestone(milestoneId)) {
        runOperation(QStringLiteral("completeMilestone"),
                     [this, completed = *completed] { return viewModel_.completeMilestone(completed); });
    }
}

void ProjectDetailPageController::deleteMilestone(const QString& milestoneId)
{
    if (const std::optional<Milestone> deleted = milestone(milestoneId)) {
        startDetached(deleteMilestoneIfConfirmed(*deleted));
    }
}

// The milestone is copied into the coroutine and again into the operation, so the question and the
// deletion concern the same one even if the rows change meanwhile.
QCoro::Task<> ProjectDetailPageController::deleteMilestoneIfConfirmed(Milestone milestone)
{
    const LifeGuard alive(this);
    const bool confirmed = co_await confirmation_.ask(milestoneDeletionQuestion(milestone));
    if (alive && confirmed) {
        runOperation(QStringLiteral("deleteMilestone"),
                     [this, milestone] { return viewModel_.deleteMilestone(milestone); });
    }
}

void ProjectDetailPageController::setTaskCompleted(const QString& taskId, bool isCompleted)
{
    // Serves both directions: `isCompleted` false takes the completion back through the same
    // operation.
    if (const std::optional<TaskItem> ticked = task(taskId)) {
        runOperation(QStringLiteral("setTaskCompleted"), [this, ticked = *ticked, isCompleted] {
            return viewModel_.setTaskCompleted(ticked, isCompleted);
        });
    }
}

void ProjectDetailPageController::deleteTask(const QString& taskId)
{
    if (const std::optional<TaskItem> deleted = task(taskId)) {
        startDetached(deleteTaskIfConfirmed(*deleted));
    }
}

// Follows the pattern of `deleteMilestoneIfConfirmed`, but its question does not name the task.
QCoro::Task<> ProjectDetailPageController::deleteTaskIfConfirmed(TaskItem task)
{
    const LifeGuard alive(this);
    const bool confirmed = co_await confirmation_.ask(projectTaskDeletionQuestion());
    if (alive && confirmed) {
        runOperation(QStringLiteral("deleteTask"), [this, task] { return viewModel_.deleteTask(task); });
    }
}

void ProjectDetailPageController::createTask()
{
    startDetached(createInEditor());
}

QCoro::Task<> ProjectDetailPageController::createInEditor()
{
    // This refers to the view model's own project, so it is read only before the `co_await` below;
    // a reload during the wait could change it.
    const std::optional<Project>& project = viewModel_.project();
    if (!project) {
        co_return;
    }
    // Whatever project the editor is asked about, it is offered the milestones shown here.
    const auto shown = [alive = LifeGuard(this), this](QString) -> QCoro::Task<QList<Milestone>> {
        // The loader goes to the editor with the options and carries its own guard; once the
        // controller is gone it answers with an empty list instead of reading the view model.
        co_return alive ? shownMilestones() : QList<Milestone>();
    };
    TaskEditorModel::Options options;
    options.contents = viewModel_.contents();
    options.loadMilestones = shown;
    options.projects = {*project};
    options.initialProjectId = project->id;
    options.lockProject = true;
    const LifeGuard alive(this);
    const std::optional<TaskEditorDraft> draft = co_await taskEditor_.edit(std::move(options));
    if (alive && draft) {
        // The draft is converted while the lambda is being made, so the operation owns its input
        // and does not refer to this coroutine's locals.
        runOperation(QStringLiteral("createTask"),
                     [this, input = draft->toCreateInput()] { return viewModel_.createTask(input); });
    }
}

void ProjectDetailPageController::editTask(const QString& taskId)
{
    if (const std::optional<TaskItem> edited = task(taskId)) {
        startDetached(editInEditor(*edited));
    }
}

// Waits twice, first for the choices and then for the editor, and checks `alive` after both. The
// task is held by value across these waits.
QCoro::Task<> ProjectDetailPageController::editInEditor(TaskItem task)
{
    const LifeGuard alive(this);
    ProjectTaskEditorOptions choices;
    try {
        // Loaded before the editor opens, so a failure leaves the dialog closed.
        choices = co_await viewModel_.loadTaskEditorOptions();
    } catch (...) {
        if (alive) {
            // Loading fails under the name "editTask" with its own notice, whereas a failed save
            // is reported as "updateTask" with the general one.
            reportFailure(QStringLiteral("editTask"), editOptionsNotice);
        }
        co_return;
    }
    // Must come before the editor is opened, since `taskEditor_` is a member of the controller.
    if (!alive) {
        co_return;
    }
    // Neither `lockProject` nor `initialProjectId` is set here, unlike in `createInEditor`: the
    // task itself is passed, and the user may pick another project.
    TaskEditorModel::Options options;
    options.contents = std::move(choices.contents);
    options.loadMilestones = [this](QString projectId) {
        return viewModel_.loadMilestonesForTaskEditor(std::move(projectId));
    };
    options.projects = std::move(choices.projects);
    options.task = task;
    const std::optional<TaskEditorDraft> draft = co_await taskEditor_.edit(std::move(options));
    if (alive && draft) {
        // Passes the task as the editor was given it together with the new input.
        runOperation(QStringLiteral("updateTask"), [this, task, input = draft->toCreateInput()] {
            return viewModel_.updateTask(task, input);
        });
    }
}
