#include "features/dashboard/presentation/today_page_controller.h"

#include "core/utils/detached_task.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTodayPage, "corvadi.today")

TodayPageController::TodayPageController(TodayViewModel& viewModel, SyncNow syncNow, std::shared_ptr<Clock> clock,
                                         QObject* parent)
    : PageController(parent), viewModel_(viewModel), syncNow_(std::move(syncNow)), taskEditor_(std::move(clock))
{
    connect(&viewModel_, &TodayViewModel::changed, this, &TodayPageController::showRows);
    showRows();
}

std::optional<TaskItem> TodayPageController::task(const QString& taskId) const
{
    const QList<TaskItem>& tasks = viewModel_.overview().tasks();
    const auto found = std::find_if(tasks.cbegin(), tasks.cend(), [&taskId](const TaskItem& task) { return task.id == taskId; });
    return found == tasks.cend() ? std::nullopt : std::optional(*found);
}

void TodayPageController::createTask()
{
    runAction<void>(QStringLiteral("createTask"), [this] { return editThenSave(std::nullopt); }, changeFailedText);
}

void TodayPageController::editTask(const QString& taskId)
{
    runTaskChange(QStringLiteral("editTask"), taskId, [this](const TaskItem& task) { return editThenSave(task); });
}

TaskEditorModel::Options TodayPageController::editorOptions(std::optional<TaskItem> task) const
{
    const TodayOverview& overview = viewModel_.overview();
    // Milestones come from the loaded overview; the view model outlives any page.
    TaskEditorModel::MilestoneLoader loader = [&viewModel = viewModel_](QString projectId) -> QCoro::Task<QList<Milestone>> {
        co_return viewModel.milestonesForProject(projectId);
    };
    return {.contents = overview.contents(),
            .loadMilestones = std::move(loader),
            .projects = overview.projects(),
            .task = std::move(task),
            .initialProjectId = std::nullopt,
            .lockProject = false};
}

QCoro::Task<> TodayPageController::editThenSave(std::optional<TaskItem> task)
{
    QPointer<TodayPageController> self(this);
    const std::optional<TaskEditorDraft> draft = co_await taskEditor_.edit(editorOptions(task));
    if (!self || !draft) {
        co_return;
    }
    if (task) {
        co_await viewModel_.updateTask(task->id, draft->toCreateInput());
    } else {
        co_await viewModel_.createTask(draft->toCreateInput());
    }
}

void TodayPageController::setTaskCompleted(const QString& taskId, bool completed)
{
    runTaskChange(QStringLiteral("setTaskCompleted"), taskId, [this, completed](const TaskItem& task) {
        return viewModel_.setTaskCompleted(task, completed);
    });
}

void TodayPageController::deleteTask(const QString& taskId)
{
    runTaskChange(QStringLiteral("deleteTask"), taskId,
                  [this](const TaskItem& task) { return viewModel_.deleteTask(task); });
}

void TodayPageController::retry()
{
    startDetached(viewModel_.refresh());
}

void TodayPageController::refresh()
{
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    emit changed();
    startDetached(syncThenReload());
}

QCoro::Task<> TodayPageController::syncThenReload()
{
    QPointer<TodayPageController> self(this);
    try {
        co_await syncNow_();
    } catch (...) {
        // The pass keeps its failure on the records; the local data still reloads.
        qCDebug(lcTodayPage) << "the sync pass before the refresh failed";
    }
    if (!self) {
        co_return;
    }
    co_await viewModel_.refresh();
    if (self) {
        refreshing_ = false;
        emit changed();
    }
}

void TodayPageController::runTaskChange(const QString& action, const QString& taskId,
                                        const std::function<QCoro::Task<>(const TaskItem&)>& change)
{
    const std::optional<TaskItem> found = task(taskId);
    if (!found) {
        return;
    }
    runAction<void>(action, [change, task = *found] { return change(task); }, changeFailedText);
}

void TodayPageController::showRows()
{
    overdueTasks_.show(today_rows::taskRows(viewModel_.overdueTasks(), viewModel_));
    pendingTasks_.show(today_rows::taskRows(viewModel_.todayPendingTasks(), viewModel_));
    completedTasks_.show(today_rows::taskRows(viewModel_.todayCompletedTasks(), viewModel_));
    recording_.show(today_rows::contentRows(viewModel_.plannedRecordingToday()));
    publishing_.show(today_rows::contentRows(viewModel_.plannedPublishingToday()));
    projects_.show(today_rows::projectCards(viewModel_));
    upcoming_.show(today_rows::upcomingRows(viewModel_));
}
