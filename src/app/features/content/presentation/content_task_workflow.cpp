#include "features/content/presentation/content_task_workflow.h"

#include "core/utils/detached_task.h"
#include "core/utils/errors.h"
#include "core/utils/ostrel_local_date.h"
#include "features/content/presentation/content_date_format.h"
#include "features/content/provider/content_detail_view_model.h"

#include <QPointer>

ContentTaskWorkflow::ContentTaskWorkflow(ContentDetailViewModel& viewModel, std::shared_ptr<Clock> clock,
                                         QObject* parent)
    : QObject(parent), viewModel_(viewModel), clock_(std::move(clock))
{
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

bool ContentTaskWorkflow::isBusy() const
{
    return viewModel_.isMutatingTasks();
}

QString ContentTaskWorkflow::description() const
{
    const std::optional<ContentItem>& item = viewModel_.item();
    if (item && item->projectId) {
        return QStringLiteral("生成的任务会关联当前 Content，并自动继承所属 Project。");
    }
    return QStringLiteral("生成的任务会关联当前 Content。");
}

QString ContentTaskWorkflow::taskDetail(const TaskItem& task)
{
    return formatContentDate(task.scheduledDate) + QStringLiteral(" · ") + labelOf(task.priority) +
           QStringLiteral("优先级");
}

std::optional<TaskItem> ContentTaskWorkflow::task(const QString& id) const
{
    for (const TaskItem& task : viewModel_.tasks()) {
        if (task.id == id) {
            return task;
        }
    }
    return std::nullopt;
}

void ContentTaskWorkflow::showTaskCreator()
{
    productionDialog_.reset(viewModel_.milestones(), OstrelLocalDate::today(*clock_));
    emit taskCreatorRequested();
}

bool ContentTaskWorkflow::submitProductionTasks()
{
    std::optional<ContentDetailViewModel::ProductionTasks> batch = productionDialog_.submit();
    if (!batch) {
        return false;
    }
    const QString created = QStringLiteral("已创建 %1 个制作任务。").arg(batch->steps.size());
    runTaskChange([this, batch = *batch] { return viewModel_.createProductionTasks(batch); }, created,
                  createFailedNotice);
    return true;
}

void ContentTaskWorkflow::setTaskCompleted(const QString& taskId, bool completed)
{
    if (const std::optional<TaskItem> ticked = task(taskId)) {
        runTaskChange([this, ticked = *ticked, completed] { return viewModel_.setTaskCompleted(ticked, completed); },
                      {}, completionFailedNotice);
    }
}

void ContentTaskWorkflow::deleteTask(const QString& taskId)
{
    if (const std::optional<TaskItem> deleted = task(taskId)) {
        runTaskChange([this, deleted = *deleted] { return viewModel_.deleteTask(deleted); }, {}, deleteFailedNotice);
    }
}

void ContentTaskWorkflow::editTask(const QString& taskId)
{
    if (const std::optional<TaskItem> edited = task(taskId)) {
        startDetached(editInEditor(*edited));
    }
}

QCoro::Task<> ContentTaskWorkflow::editInEditor(TaskItem task)
{
    const QPointer<ContentTaskWorkflow> self(this);
    QList<ContentItem> contents;
    try {
        contents = co_await viewModel_.loadContentsForTaskEditor();
    } catch (...) {
        if (self) {
            emit notice(editOptionsFailedNotice, true);
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    TaskEditorModel::Options options;
    options.contents = std::move(contents);
    options.loadMilestones = [this](QString projectId) {
        return viewModel_.loadMilestonesForTaskEditor(std::move(projectId));
    };
    options.projects = viewModel_.projects();
    options.task = task;
    std::optional<TaskEditorDraft> draft;
    try {
        draft = co_await taskEditor_.edit(std::move(options));
    } catch (const StateError&) {
        co_return; // the host went with the page
    }
    if (self && draft) {
        Action update = [this, task, input = draft->toCreateInput()] { return viewModel_.updateTask(task, input); };
        co_await changeAndNotify(std::move(update), {}, updateFailedNotice);
    }
}

void ContentTaskWorkflow::runTaskChange(Action change, QString success, QString failure)
{
    // The view model would drop it; the section's controls are off meanwhile anyway.
    if (!isBusy()) {
        startDetached(changeAndNotify(std::move(change), std::move(success), std::move(failure)));
    }
}

QCoro::Task<> ContentTaskWorkflow::changeAndNotify(Action change, QString success, QString failure)
{
    const QPointer<ContentTaskWorkflow> self(this);
    try {
        co_await change();
    } catch (...) {
        if (self) {
            emit notice(failure, true);
        }
        co_return;
    }
    if (self && !success.isEmpty()) {
        emit notice(success, false);
    }
}
