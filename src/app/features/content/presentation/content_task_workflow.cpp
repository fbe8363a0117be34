/*
 * Runs the task actions of a content item's page. Each public action hands `runAction_` a name, a
 * coroutine to start and a failure sentence; the coroutine asks the user where needed and then has
 * the view model write the change. The string it returns is the success notice, empty for none.
 * The workflow can be destroyed while a coroutine waits for the user, so those coroutines hold a
 * LifeGuard and test it before they touch a member again.
 */
#include "features/content/presentation/content_task_workflow.h"

#include "core/utils/life_guard.h"
#include "core/utils/ostrel_local_date.h"
#include "core/view_model/action_failure.h"
#include "core/view_model/confirmation_host.h"
#include "features/content/presentation/content_date_format.h"
#include "features/content/provider/content_detail_view_model.h"

#include <memory>

namespace {

// A task change told by no notice of its own.
QCoro::Task<QString> withoutNotice(QCoro::Task<> change)
{
    co_await std::move(change);
    co_return QString();
}

} // namespace

ContentTaskWorkflow::ContentTaskWorkflow(ContentDetailViewModel& viewModel, ConfirmationHost& confirmation,
                                         RunAction runAction, std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent), viewModel_(viewModel), confirmation_(confirmation), runAction_(std::move(runAction)),
      clock_(std::move(clock))
{
    // Resets, insertions and removals of rows are passed on as `changed` too, because they can
    // flip `hasTasks`. A change inside an existing row cannot, so the model's dataChanged is not
    // connected.
    connect(&viewModel_, &ContentDetailViewModel::changed, this, &ContentTaskWorkflow::changed);
    connect(viewModel_.taskModel(), &QAbstractItemModel::modelReset, this, &ContentTaskWorkflow::changed);
    connect(viewModel_.taskModel(), &QAbstractItemModel::rowsInserted, this, &ContentTaskWorkflow::changed);
    connect(viewModel_.taskModel(), &QAbstractItemModel::rowsRemoved, this, &ContentTaskWorkflow::changed);
}

GadgetListModel* ContentTaskWorkflow::tasks() const
{
    return viewModel_.taskModel();
}

bool ContentTaskWorkflow::hasTasks() const
{
    return !viewModel_.tasks().isEmpty();
}

QString ContentTaskWorkflow::description() const
{
    const std::optional<ContentItem>& item = viewModel_.item();
    if (item && item->projectId) {
        return QStringLiteral("生成的任务会关联当前 Content，并自动继承所属 Project。");
    }
    return QStringLiteral("生成的任务会关联当前 Content。");
}

Confirmation ContentTaskWorkflow::deleteQuestion()
{
    return Confirmation::deletion(QStringLiteral("删除任务？"), QStringLiteral("确定删除这个任务吗？\n删除后无法恢复。"));
}

QString ContentTaskWorkflow::taskDetail(const TaskItem& task)
{
    return formatContentDate(task.scheduledDate) + QStringLiteral(" · ") + labelOf(task.priority) +
           QStringLiteral("优先级");
}

// Returns a copy, so an action keeps its task even if the list is reloaded meanwhile. An id that
// is no longer listed gives none, and the calling action then does nothing.
std::optional<TaskItem> ContentTaskWorkflow::task(const QString& id) const
{
    for (const TaskItem& task : viewModel_.tasks()) {
        if (task.id == id) {
            return task;
        }
    }
    return std::nullopt;
}

void ContentTaskWorkflow::createProductionTasks()
{
    runAction_(QStringLiteral("createProductionTasks"), [this] { return chooseThenCreate(); }, createFailedNotice);
}

void ContentTaskWorkflow::setTaskCompleted(const QString& taskId, bool completed)
{
    if (const std::optional<TaskItem> ticked = task(taskId)) {
        // The lambda holds its own copy of the task, as the local optional ends with this method
        // while the action may still be running.
        runAction_(
            QStringLiteral("setTaskCompleted"),
            [this, ticked = *ticked, completed] { return withoutNotice(viewModel_.setTaskCompleted(ticked, completed)); },
            completionFailedNotice);
    }
}

void ContentTaskWorkflow::editTask(const QString& taskId)
{
    if (const std::optional<TaskItem> edited = task(taskId)) {
        runAction_(QStringLiteral("editTask"), [this, edited = *edited] { return editInEditor(edited); },
                   updateFailedNotice);
    }
}

void ContentTaskWorkflow::deleteTask(const QString& taskId)
{
    if (const std::optional<TaskItem> deleted = task(taskId)) {
        runAction_(QStringLiteral("deleteTask"), [this, deleted = *deleted] { return askThenDelete(deleted); },
                   deleteFailedNotice);
    }
}

QCoro::Task<QString> ContentTaskWorkflow::chooseThenCreate()
{
    const LifeGuard alive(this);
    auto choosing = productionTasks_.open(
        std::make_unique<ProductionTaskDialogModel>(viewModel_.milestones(), OstrelLocalDate::today(*clock_)));
    const std::optional<ContentDetailViewModel::ProductionTasks> batch = co_await std::move(choosing);
    // No batch means the dialog was dismissed. `alive` has to be tested as well, since
    // `viewModel_` below is read through `this`.
    if (!alive || !batch) {
        co_return QString();
    }
    co_await viewModel_.createProductionTasks(*batch);
    // Only the local batch is read after the last await, so no further `alive` test is needed.
    // Three chosen steps give "已创建 3 个制作任务。".
    co_return QStringLiteral("已创建 %1 个制作任务。").arg(batch->steps.size());
}

// The task is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle across the awaits.
QCoro::Task<QString> ContentTaskWorkflow::editInEditor(TaskItem task)
{
    const LifeGuard alive(this);
    QList<ContentItem> contents;
    // Only the loading sits inside the try. It fails with its own sentence, while an error of the
    // later update leaves this coroutine as thrown and falls under the text `editTask` passed
    // along.
    try {
        contents = co_await viewModel_.loadContentsForTaskEditor();
    } catch (...) {
        throw ActionFailure(editOptionsFailedNotice);
    }
    if (!alive) {
        co_return QString();
    }
    TaskEditorModel::Options options;
    options.contents = std::move(contents);
    // The callback reaches `viewModel_` through `this`, so it must not be called once the workflow
    // is gone.
    options.loadMilestones = [this](QString projectId) {
        return viewModel_.loadMilestonesForTaskEditor(std::move(projectId));
    };
    options.projects = viewModel_.projects();
    // Copied rather than moved: the update below still needs the original task after the editor
    // has closed.
    options.task = task;
    auto editing = taskEditor_.edit(std::move(options));
    const std::optional<TaskEditorDraft> draft = co_await std::move(editing);
    if (alive && draft) {
        co_await viewModel_.updateTask(task, draft->toCreateInput());
    }
    co_return QString();
}

QCoro::Task<QString> ContentTaskWorkflow::askThenDelete(TaskItem task)
{
    const LifeGuard alive(this);
    // The confirmation host lives outside the workflow, so the answer may arrive after the
    // workflow is destroyed.
    const bool confirmed = co_await confirmation_.ask(deleteQuestion());
    if (alive && confirmed) {
        co_await viewModel_.deleteTask(task);
    }
    co_return QString();
}
