#include "features/project_detail/presentation/project_detail_page_controller.h"

#include "core/utils/detached_task.h"
#include "core/utils/errors.h"
#include "core/utils/ostrel_date_formatter.h"
#include "core/utils/ostrel_local_date.h"
#include "features/project_detail/provider/project_detail_view_model.h"
#include "features/projects/model/planning_labels.h"
#include "features/tasks/model/task_timing.h"

#include <QPointer>

ProjectDetailPageController::ProjectDetailPageController(ProjectDetailViewModel& viewModel,
                                                         std::shared_ptr<Clock> clock, Action syncNow, QObject* parent)
    : PageController(parent), viewModel_(viewModel), clock_(std::move(clock)), syncNow_(std::move(syncNow))
{
    showContents();
    connect(&viewModel_, &ProjectDetailViewModel::changed, this, &ProjectDetailPageController::showContents);
}

void ProjectDetailPageController::showContents()
{
    QList<ProjectContentRow> rows;
    for (const ContentItem& item : viewModel_.contents()) {
        rows << ProjectContentRow::of(item);
    }
    contents_.show(std::move(rows));
    emit changed();
}

ProjectDetailPageController::Body ProjectDetailPageController::body() const
{
    if (viewModel_.isLoading() && !viewModel_.project()) {
        return Body::Loading;
    }
    return !viewModel_.hasError() && viewModel_.project() ? Body::Project : Body::Failure;
}

QString ProjectDetailPageController::statusLabel() const
{
    const auto& project = viewModel_.project();
    return project ? labelOf(project->status) : QString();
}

StatusTone ProjectDetailPageController::statusTone() const
{
    const auto& project = viewModel_.project();
    return headerToneOf(project ? project->status : ProjectStatus::active);
}

QString ProjectDetailPageController::startDateText() const
{
    const auto& project = viewModel_.project();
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

bool ProjectDetailPageController::isOverdue(const TaskItem& task) const
{
    return timingOf(task, OstrelLocalDate::today(*clock_)) == TaskTiming::overdue;
}

QString ProjectDetailPageController::taskSubtitle(const TaskItem& task) const
{
    const QString date = formatOstrelShortDate(task.scheduledDate);
    if (isOverdue(task)) {
        return QStringLiteral("已逾期 · ") + date;
    }
    return labelOf(task.priority) + QStringLiteral("优先级 · ") + date;
}

QString ProjectDetailPageController::milestoneStatusLabel(const Milestone& milestone)
{
    return labelOf(milestone.status);
}

StatusTone ProjectDetailPageController::milestoneTone(const Milestone& milestone)
{
    return toneOf(milestone.status);
}

bool ProjectDetailPageController::canComplete(const Milestone& milestone)
{
    return milestone.status != MilestoneStatus::completed;
}

QString ProjectDetailPageController::deleteQuestion(const Milestone& milestone)
{
    return QStringLiteral("“") + milestone.title + QStringLiteral("”将被删除，关联 Task 会保留在项目中。");
}

QString ProjectDetailPageController::milestoneProgressText(const MilestoneOverview& overview)
{
    return QStringLiteral("%1% · %2/%3").arg(overview.progress).arg(overview.completedTasks).arg(overview.totalTasks);
}

QString ProjectDetailPageController::milestoneTargetText(const Milestone& milestone)
{
    return QStringLiteral("目标 ") + formatOstrelShortDate(milestone.targetDay());
}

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

QList<Milestone> ProjectDetailPageController::shownMilestones() const
{
    QList<Milestone> milestones;
    for (const MilestoneOverview& overview : viewModel_.milestoneOverviews()) {
        milestones << overview.milestone;
    }
    return milestones;
}

void ProjectDetailPageController::runOperation(const QString& action, Action operation)
{
    runAction<void>(action, std::move(operation), failureNotice);
}

void ProjectDetailPageController::saveMilestone(const QString& milestoneId, const MilestoneDraft& draft)
{
    if (milestoneId.isEmpty()) {
        runOperation(QStringLiteral("createMilestone"), [this, draft] {
            return viewModel_.createMilestone(draft.title, draft.description, draft.status, draft.targetDate);
        });
        return;
    }
    if (const std::optional<Milestone> edited = milestone(milestoneId)) {
        runOperation(QStringLiteral("updateMilestone"), [this, edited = *edited, draft] {
            return viewModel_.updateMilestone(edited, draft.title, draft.description, draft.status, draft.targetDate);
        });
    }
}

void ProjectDetailPageController::completeMilestone(const QString& milestoneId)
{
    if (const std::optional<Milestone> completed = milestone(milestoneId)) {
        runOperation(QStringLiteral("completeMilestone"),
                     [this, completed = *completed] { return viewModel_.completeMilestone(completed); });
    }
}

void ProjectDetailPageController::deleteMilestone(const QString& milestoneId)
{
    if (const std::optional<Milestone> deleted = milestone(milestoneId)) {
        runOperation(QStringLiteral("deleteMilestone"),
                     [this, deleted = *deleted] { return viewModel_.deleteMilestone(deleted); });
    }
}

void ProjectDetailPageController::setTaskCompleted(const QString& taskId, bool isCompleted)
{
    if (const std::optional<TaskItem> ticked = task(taskId)) {
        runOperation(QStringLiteral("setTaskCompleted"), [this, ticked = *ticked, isCompleted] {
            return viewModel_.setTaskCompleted(ticked, isCompleted);
        });
    }
}

void ProjectDetailPageController::deleteTask(const QString& taskId)
{
    if (const std::optional<TaskItem> deleted = task(taskId)) {
        runOperation(QStringLiteral("deleteTask"),
                     [this, deleted = *deleted] { return viewModel_.deleteTask(deleted); });
    }
}

void ProjectDetailPageController::createTask()
{
    startDetached(createInEditor());
}

QCoro::Task<> ProjectDetailPageController::createInEditor()
{
    const std::optional<Project>& project = viewModel_.project();
    if (!project) {
        co_return;
    }
    const QPointer<ProjectDetailPageController> self(this);
    // Whatever project the editor is asked about, it is offered the milestones shown here.
    const auto shown = [self](QString) -> QCoro::Task<QList<Milestone>> {
        co_return self ? self->shownMilestones() : QList<Milestone>();
    };
    TaskEditorModel::Options options;
    options.contents = viewModel_.contents();
    options.loadMilestones = shown;
    options.projects = {*project};
    options.initialProjectId = project->id;
    options.lockProject = true;
    const std::optional<TaskEditorDraft> draft = co_await draftFromEditor(std::move(options));
    if (self && draft) {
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

QCoro::Task<> ProjectDetailPageController::editInEditor(TaskItem task)
{
    const QPointer<ProjectDetailPageController> self(this);
    ProjectTaskEditorOptions choices;
    try {
        choices = co_await viewModel_.loadTaskEditorOptions();
    } catch (...) {
        if (self) {
            emit actionFinished(ActionOutcome{QStringLiteral("editTask"), false, editOptionsNotice, {}});
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    TaskEditorModel::Options options;
    options.contents = std::move(choices.contents);
    options.loadMilestones = [this](QString projectId) {
        return viewModel_.loadMilestonesForTaskEditor(std::move(projectId));
    };
    options.projects = std::move(choices.projects);
    options.task = task;
    const std::optional<TaskEditorDraft> draft = co_await draftFromEditor(std::move(options));
    if (self && draft) {
        runOperation(QStringLiteral("updateTask"), [this, task, input = draft->toCreateInput()] {
            return viewModel_.updateTask(task, input);
        });
    }
}

QCoro::Task<std::optional<TaskEditorDraft>> ProjectDetailPageController::draftFromEditor(
    TaskEditorModel::Options options)
{
    try {
        co_return co_await taskEditor_.edit(std::move(options));
    } catch (const StateError&) {
        co_return std::nullopt;
    }
}

void ProjectDetailPageController::pullToRefresh()
{
    startDetached(syncAndLoad());
}

QCoro::Task<> ProjectDetailPageController::syncAndLoad()
{
    const QPointer<ProjectDetailPageController> self(this);
    try {
        co_await syncNow_();
    } catch (...) {
        co_return;
    }
    if (self) {
        co_await viewModel_.load();
    }
}
