/*
 * Connects the Today view model with its page in both directions. Each change of the view model
 * rebuilds all seven row lists, and each user action runs as a coroutine that calls the view
 * model. Actions on an existing task first look it up by id and then work on their own copy, so a
 * reload while an editor or question is open cannot alter the task they hold. No action touches
 * the rows itself: they follow only from the view model's next `changed`.
 */
#include "features/dashboard/presentation/today_page_controller.h"

#include "core/utils/life_guard.h"
#include "features/dashboard/model/today_groups.h"
#include "features/tasks/presentation/task_deletion_question.h"

#include <algorithm>
#include <utility>

TodayPageController::TodayPageController(TodayViewModel& viewModel, SyncPass syncPass, std::shared_ptr<Clock> clock,
                                         QObject* parent)
    : PageController(std::move(syncPass), parent), viewModel_(viewModel), taskEditor_(std::move(clock))
{
    // Comes before the relay below, so the rows are already rebuilt when the page's own `changed`
    // goes out.
    connect(&viewModel_, &TodayViewModel::changed, this, &TodayPageController::showRows);
    connect(&viewModel_, &TodayViewModel::changed, this, &TodayPageController::changed);
    // The shared view model may hold loaded data before this page exists, and no signal would
    // announce it.
    showRows();
}

PageController::State TodayPageController::currentState() const
{
    // Loading is checked first, so it wins over an error the view model still reports.
    if (viewModel_.isLoading()) {
        return State::Loading;
    }
    return viewModel_.hasError() ? State::Failure : State::Content;
}

QCoro::Task<> TodayPageController::reloadLocal()
{
    return viewModel_.refresh();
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
        // Answers from memory without waiting; the coroutine form is what the editor's loader type
        // asks for.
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
    // The page can be destroyed while the editor is open, so `alive` is checked before any member
    // is used again.
    const LifeGuard alive(this);
    const std::optional<TaskEditorDraft> draft = co_await taskEditor_.edit(editorOptions(task));
    if (!alive || !draft) {
        co_return;
    }
    // The by-value parameter lives in the coroutine frame, so the id is still there after the
    // wait.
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
    runTaskChange(QStringLiteral("deleteTask"), taskId, [this](const TaskItem& task) { return confirmThenDelete(task); });
}

// Takes the task by value, because a reference could dangle while the question waits for its
// answer.
QCoro::Task<> TodayPageController::confirmThenDelete(TaskItem task)
{
    const LifeGuard alive(this);
    const bool confirmed = co_await confirmation_.ask(taskDeletionQuestion(task.title));
    // `alive` is tested first: a page that is gone must not go on to reach `viewModel_`.
    if (!alive || !confirmed) {
        co_return;
    }
    co_await viewModel_.deleteTask(std::move(task));
}

void TodayPageController::runTaskChange(const QString& action, const QString& taskId,
                                        const std::function<QCoro::Task<>(const TaskItem&)>& change)
{
    const std::optional<TaskItem> found = task(taskId);
    // Returning before runAction means that an unknown id starts no action and reports no outcome.
    if (!found) {
        return;
    }
    // Copies both the change and the task into the closure, since the action can outlast this call
    // and its reference parameters.
    runAction<void>(action, [change, task = *found] { return change(task); }, changeFailedText);
}

void TodayPageController::showRows()
{
    const TodayOverview& overview = viewModel_.overview();
    // Read once, so the three task groups are split by the same day even if midnight passes in
    // between.
    const QDate today = viewModel_.today();
    showTasks(overdueTasks_, today_groups::overdueTaskOrder(overview, today));
    showTasks(pendingTasks_, today_groups::pendingTaskOrder(overview, today));
    showTasks(completedTasks_, today_groups::completedTaskOrder(overview, today));
    recording_.show(today_rows::contentRows(viewModel_.plannedRecordingToday()));
    publishing_.show(today_rows::contentRows(viewModel_.plannedPublishingToday()));
    projects_.show(today_rows::projectCards(viewModel_));
    upcoming_.show(today_rows::upcomingRows(viewModel_));
}

void TodayPageController::showTasks(TaskRows& rows, const std::vector<const TaskItem*>& tasks)
{
    // The rows are made later from these pointers into the view model's tasks, so they are good
    // only for the current overview; showRows replaces them at each change.
    rows.show(QList<const TaskItem*>(tasks.cbegin(), tasks.cend()), today_rows::taskRowMaker(viewModel_.overview()));
}
