/*
 * Feeds the tasks page from three view models and turns the user's actions into changes on the
 * tasks view model. A change signal from one of the models rebuilds the rows, then the filter
 * choices, and then emits changed(), upon which QML reads the texts again; these are worked out
 * from the models at each read. An action on a row first finds its task by id among the shown
 * rows. Editing and deleting then wait for the user in a coroutine, check that the page still
 * exists, and only then start the actual change.
 */
#include "features/tasks/presentation/tasks_page_controller.h"

#include "core/utils/detached_task.h"
#include "core/utils/life_guard.h"
#include "core/utils/ostrel_date_formatter.h"
#include "core/utils/ostrel_local_date.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/tasks/presentation/task_deletion_question.h"
#include "features/tasks/provider/tasks_view_model.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QVariantMap segment(const QString& key, const QString& icon, const QString& label, TaskFilter filter)
{
    return {{QStringLiteral("key"), key},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("label"), label},
            {QStringLiteral("value"), int(filter)}};
}

} // namespace

// The base class is initialised first, so it reads services.syncNow before services is moved from.
// taskEditor_ is given the member clock_, not the parameter, which is empty by then; clock_
// therefore has to stay declared above taskEditor_.
TasksPageController::TasksPageController(Services services, std::shared_ptr<Clock> clock, QObject* parent)
    : PageController(services.syncNow, parent)
    , services_(std::move(services))
    , clock_(std::move(clock))
    , rows_(this, [](const TaskRow& row) { return row.task.id; }, GadgetListModel::Replacement::inPlace)
    , taskEditor_(clock_)
{
    // The rows are replaced before changed() goes out, because currentState() tells Empty from
    // Content by them.
    const auto update = [this] {
        showRows();
        showFilterChoices();
        emit changed();
    };
    connect(&services_.tasks, &TasksViewModel::changed, this, update);
    connect(&services_.today, &TodayViewModel::changed, this, update);
    connect(&services_.projects, &ProjectsViewModel::changed, this, update);
    // The connections react only to later signals, so the first rows and choices are filled in
    // here.
    showRows();
    showFilterChoices();
}

QDate TasksPageController::today() const
{
    return OstrelLocalDate::today(*clock_);
}

void TasksPageController::showRows()
{
    const TodayOverview& overview = services_.today.overview();
    // The day is read anew at each call, so the first update after midnight labels the rows
    // against the new day.
    rows_.show(labels_.rowsOf(services_.tasks.visibleTaskModel()->items(),
                              {services_.projects.projects(), overview.milestones(), overview.contents()}, today()));
}

void TasksPageController::showFilterChoices()
{
    const TasksByTiming& tasks = services_.tasks.tasksByTiming();
    QVariantList choices{
        segment(QStringLiteral("today"), QStringLiteral("today"),
                QStringLiteral("今日 ") + QString::number(tasks.counts.pending), TaskFilter::today),
        segment(QStringLiteral("future"), QStringLiteral("upcoming"),
                QStringLiteral("未来 ") + QString::number(tasks.upcoming.size()), TaskFilter::future),
        segment(QStringLiteral("completed"), QStringLiteral("task_alt"),
                QStringLiteral("已完成 ") + QString::number(tasks.completed.size()), TaskFilter::completed),
        segment(QStringLiteral("date"), QStringLiteral("date_range"), QStringLiteral("按日期"), TaskFilter::date),
    };
    // The counts are part of the labels, so comparing the lists finds a changed count: a pending
    // count going from 3 to 2 turns "今日 3" into "今日 2" and emits, while an edited title leaves the
    // lists equal.
    if (choices != filterChoices_) {
        filterChoices_ = std::move(choices);
        emit filterChoicesChanged();
    }
}

int TasksPageController::filter() const
{
    return int(services_.tasks.filter());
}

bool TasksPageController::showsDateNavigator() const
{
    return services_.tasks.filter() == TaskFilter::date;
}

QString TasksPageController::selectedDateLabel() const
{
    const QDate selected = services_.tasks.selectedDate();
    return formatOstrelDay(selected) + (selected == today() ? QStringLiteral(" · 今天") : QString());
}

QString TasksPageController::pendingText() const
{
    return QString::number(services_.tasks.todayPendingCount());
}

QString TasksPageController::completedText() const
{
    return QString::number(services_.tasks.todayCompletedCount());
}

QString TasksPageController::progressText() const
{
    // A progress of 0.125 becomes 12.5, then 13.0 with the half added, and shows as "13%".
    return QString::number(int(std::floor(progress() * 100 + 0.5))) + u'%';
}

double TasksPageController::progress() const
{
    return services_.tasks.todayProgress();
}

QString TasksPageController::emptyIcon() const
{
    // There is no default case, so a compiler can warn when a filter has no icon here; the return
    // below covers values outside the enumeration.
    switch (services_.tasks.filter()) {
    case TaskFilter::today:
        return QStringLiteral("wb_sunny");
    case TaskFilter::future:
        return QStringLiteral("upcoming");
    case TaskFilter::completed:
        return QStringLiteral("task_alt");
    case TaskFilter::date:
        return QStringLiteral("event_available");
    }
    return {};
}

QString TasksPageController::emptyTitle() const
{
    switch (services_.tasks.filter()) {
    case TaskFilter::today:
        return QStringLiteral("今天还没有待办");
    case TaskFilter::future:
        return QStringLiteral("没有未来任务");
    case TaskFilter::completed:
        return QStringLiteral("还没有完成记录");
    case TaskFilter::date: {
        const QDate selected = services_.tasks.selectedDate();
        // For 5 March this gives "3月5日没有任务", without leading zeros.
        return QStringLiteral("%1月%2日没有任务").arg(selected.month()).arg(selected.day());
    }
    }
    return {};
}

QString TasksPageController::emptyMessage() const
{
    switch (services_.tasks.filter()) {
    case TaskFilter::today:
        return QStringLiteral("创建一个任务，开始今天的工作。");
    case TaskFilter::future:
        return QStringLiteral("需要提前安排的事情会显示在这里。");
    case TaskFilter::completed:
        return QStringLiteral("完成任务后，可以在这里回顾。");
    case TaskFilter::date:
        return QStringLiteral("选择其他日期，或为这一天创建任务。");
    }
    return {};
}

void TasksPageController::chooseFilter(int filter)
{
    // The number comes from QML, so it is checked before the cast and ignored when out of range.
    // The check relies on today being the lowest and date the highest value of TaskFilter.
    if (filter >= int(TaskFilter::today) && filter <= int(TaskFilter::date)) {
        services_.tasks.setFilter(TaskFilter(filter));
    }
}

void TasksPageController::createTask()
{
    startDetached(showTaskEditor(std::nullopt));
}

void TasksPageController::editTask(const QString& taskId)
{
    // An id that is no longer among the rows does nothing. Passed on unchecked, the empty result
    // would make showTaskEditor create a new task.
    if (const auto task = rowTask(taskId)) {
        startDetached(showTaskEditor(task));
    }
}

void TasksPageController::askToDelete(const QString& taskId)
{
    if (const auto task = rowTask(taskId)) {
        startDetached(confirmDeletion(*task));
    }
}

void TasksPageController::setCompleted(const QString& taskId, bool completed)
{
    if (const auto task = rowTask(taskId)) {
        TasksViewModel& tasks = services_.tasks;
        // The action owns a copy of the task and refers to the view model itself, not to this page
        // or the local reference, so it does not depend on this method still running.
        runTaskAction(QStringLiteral("setCompleted"),
                      [&tasks, task = *task, completed] { return tasks.setCompleted(task, completed); });
    }
}

void TasksPageController::runTaskAction(QString action, Action change)
{
    runAction<void>(std::move(action), std::move(change), operationFailedText);
}

// Searches only the rows now shown, so a task hidden by the filter is not found. The result is a
// copy, because the next update may replace the rows while an editor or question is still open.
std::optional<TaskItem> TasksPageController::rowTask(const QString& taskId) const
{
    const QList<TaskRow>& rows = rows_.items();
    const auto found = std::find_if(rows.cbegin(), rows.cend(), [&](const TaskRow& row) { return row.task.id == taskId; });
    return found == rows.cend() ? std::nullopt : std::optional(found->task);
}

QCoro::Task<> TasksPageController::showTaskEditor(std::optional<TaskItem> task)
{
    const LifeGuard alive(this);
    // QCoro tasks start when they are made, so both reloads are under way before the first one is
    // awaited, and the editor waits for the slower of the two rather than for one after the other.
    auto projects = services_.projects.refresh();
    auto contents = services_.loadContents();
    co_await std::move(projects);
    QList<ContentItem> contentItems;
    try {
        contentItems = co_await std::move(contents);
    } catch (...) {
        // The content list keeps its own failure; the editor opens without content items.
    }
    // The page may have gone during either wait. Up to here only locals are used after the first
    // wait; from here on members are read, so the check has to stay in between.
    if (!alive) {
        co_return;
    }
    // The project list is read only now, so that it is the one left by the reload. The task is
    // copied, not moved, because it decides between update and create further down.
    TaskEditorModel::Options options{std::move(contentItems), services_.loadMilestones,
                                     services_.projects.projects(), task, std::nullopt, false};
    // Each awaited task is made in a statement of its own: GCC 12 mishandles temporaries with
    // destructors inside a co_await expression.
    auto editing = taskEditor_.edit(std::move(options));
    const std::optional<TaskEditorDraft> draft = co_await std::move(editing);
    // Without a draft nothing is changed and no action starts.
    if (!alive || !draft) {
        co_return;
    }
    TasksViewModel& tasks = services_.tasks;
    // Captured by value below: runTaskAction is not awaited, so this coroutine can end while the
    // change is still running.
    const TaskCreateInput input = draft->toCreateInput();
    if (task) {
        runTaskAction(QStringLiteral("updateTask"), [&tasks, id = task->id, input] { return tasks.update(id, input); });
    } else {
        runTaskAction(QStringLiteral("createTask"), [&tasks, input] { return tasks.create(input); });
    }
}

// Takes the task by value, so the coroutine keeps its own copy while the question is open.
QCoro::Task<> TasksPageController::confirmDeletion(TaskItem task)
{
    const LifeGuard alive(this);
    auto asking = confirmation_.ask(taskDeletionQuestion(task.title));
    const bool confirmed = co_await std::move(asking);
    // The guard is asked first, since services_ belongs to the page and must not be read once it
    // is gone.
    if (alive && confirmed) {
        TasksViewModel& tasks = services_.tasks;
        runTaskAction(QStringLiteral("deleteTask"), [&tasks, task] { return tasks.remove(task); });
    }
}

PageController::State TasksPageController::currentState() const
{
    // The order decides what wins: a running load hides an earlier error, and an error hides rows
    // that are still held. Only without either do the rows count.
    const TasksViewModel& tasks = services_.tasks;
    if (tasks.isLoading()) {
        return State::Loading;
    }
    if (tasks.hasError()) {
        return State::Failure;
    }
    return rows().isEmpty() ? State::Empty : State::Content;
}

QCoro::Task<> TasksPageController::reloadLocal()
{
    return services_.tasks.refresh();
}
