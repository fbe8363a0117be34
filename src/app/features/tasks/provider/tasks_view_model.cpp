/*
 * Holds the user's tasks and the chosen filter, and works out which tasks are visible. The full
 * list is split by timing on first use, and the split is kept until the tasks or the day change.
 * The date filter has a list of its own, loaded separately for the selected day and guarded by
 * counters against late answers. Changes go to the change service through mutate and do not edit
 * the lists held here.
 */
#include "features/tasks/provider/tasks_view_model.h"

#include "core/platform/clock.h"
#include "core/utils/detached_task.h"
#include "core/utils/ostrel_local_date.h"
#include "features/tasks/model/task_data_kind.h"
#include "features/tasks/provider/task_display_order.h"
#include "features/tasks/repository/task_repository.h"
#include "features/tasks/service/task_change_service.h"

#include <QPointer>

// today() reads clock_, so clock_ has to be declared before selectedDate_.
TasksViewModel::TasksViewModel(CurrentUserSource& currentUser, TaskRepository& repository,
                               TaskChangeService& taskChanges, DataChanges& changes, std::shared_ptr<Clock> clock,
                               QObject* parent)
    : UserDataViewModel(currentUser, changes, {taskDataKind}, parent)
    , repository_(repository)
    , taskChanges_(taskChanges)
    , clock_(std::move(clock))
    , selectedDate_(today())
{
    followSession();
}

QDate TasksViewModel::today() const
{
    return OstrelLocalDate::today(*clock_);
}

const TasksByTiming& TasksViewModel::tasksByTiming() const
{
    const QDate day = today();
    // After midnight the kept day no longer matches, so the next read sorts the same tasks against
    // the new day without a load. The returned reference holds its content only until the next
    // sort or storeTasks.
    if (!byTiming_ || byTiming_->day != day) {
        byTiming_ = sortByTiming(tasks_, day);
    }
    return *byTiming_;
}

QList<TaskItem> TasksViewModel::visibleTasks() const
{
    switch (filter_) {
    case TaskFilter::today:
        return tasksByTiming().today;
    case TaskFilter::future:
        return tasksByTiming().upcoming;
    case TaskFilter::completed:
        return tasksByTiming().completed;
    case TaskFilter::date:
        return inDisplayOrder(dateTasks_);
    }
    return {};
}

int TasksViewModel::todayPendingCount() const
{
    return tasksByTiming().counts.pending;
}

int TasksViewModel::todayCompletedCount() const
{
    return tasksByTiming().counts.completed;
}

double TasksViewModel::todayProgress() const
{
    return tasksByTiming().counts.progress();
}

void TasksViewModel::setFilter(TaskFilter filter)
{
    // Choosing the date filter again still starts its coroutine, while choosing another filter
    // again does nothing.
    if (filter == TaskFilter::date) {
        startDetached(showSelectedDate());
    } else if (filter != filter_) {
        filter_ = filter;
        showVisibleTasks();
        emit changed();
    }
}

void TasksViewModel::showDate(const QString& isoDate)
{
    const QDate date = QDate::fromString(isoDate, Qt::ISODate);
    // Text that names no real day, such as "2026-02-30", is ignored.
    if (date.isValid()) {
        runAction(QStringLiteral("selectDate"), selectDate(date), {});
    }
}

QCoro::Task<> TasksViewModel::selectDate(QDate date)
{
    // A switch of filter alone must reach the page too, also when no date load follows.
    const bool moved = date != selectedDate_ || filter_ != TaskFilter::date;
    selectedDate_ = date;
    filter_ = TaskFilter::date;
    if (moved) {
        showVisibleTasks();
        emit changed();
    }
    // Runs even when neither date nor filter moved, so picking the same day again reloads it.
    co_await loadSelectedDate();
}

QCoro::Task<> TasksViewModel::create(TaskCreateInput input)
{
    return mutate([this, input] { return discardResult(taskChanges_.create(input)); });
}

QCoro::Task<> TasksViewModel::update(QString id, TaskCreateInput input)
{
    // This method is not a coroutine and its parameters end when it returns, so the lambda holds
    // copies.
    return mutate([this, id, input] { return discardResult(taskChanges_.update(id, input)); });
}

QCoro::Task<> TasksViewModel::setCompleted(TaskItem task, bool isCompleted)
{
    return mutate(
        [this, id = task.id, isCompleted] { return discardResult(taskChanges_.setCompleted(id, isCompleted)); });
}

QCoro::Task<> TasksViewModel::remove(TaskItem task)
{
    return mutate([this, id = task.id] { return taskChanges_.remove(id); });
}

QCoro::Task<> TasksViewModel::fetchForUser(UserLoad load)
{
    QList<TaskItem> loaded = co_await repository_.getAll();
    if (!load.mayStore()) {
        co_return;
    }
    storeTasks(std::move(loaded));
    // The full list does not feed the date filter, so that filter's own list is loaded again too.
    if (filter_ == TaskFilter::date) {
        co_await loadSelectedDate();
    }
}

void TasksViewModel::forgetUserData()
{
    // Makes a date load still under way outdated, so its answer cannot bring back tasks just
    // forgotten.
    ++dateGeneration_;
    dateTasks_.clear();
    storeTasks({});
}

void TasksViewModel::storeTasks(QList<TaskItem> tasks)
{
    tasks_ = std::move(tasks);
    // Has to come before the list is shown, or the split of the old tasks would be used again.
    byTiming_.reset();
    showVisibleTasks();
}

QCoro::Task<> TasksViewModel::loadSelectedDate()
{
    const auto userId = currentUserId();
    if (!userId) {
        co_return;
    }
    const int generation = loadGeneration();
    // Picking the 5th and then the 6th gives the loads numbers 1 and 2; when the answer for the
    // 5th arrives, 1 no longer matches and it is dropped.
    const int dateGeneration = ++dateGeneration_;
    const QDate day = selectedDate_;
    startLoading();
    emit changed();

    QPointer<TasksViewModel> self(this);
    const auto isCurrent = [&] {
        // self is tested first, because the counters are members and the view model may be gone
        // after the wait.
        return self && loadGeneration() == generation && dateGeneration_ == dateGeneration;
    };
    try {
        QList<TaskItem> loaded = co_await repository_.getForDate(day);
        if (isCurrent() && currentUserId() == userId) {
            dateTasks_ = std::move(loaded);
            showVisibleTasks();
        }
    } catch (...) {
        if (isCurrent()) {
            keepFailure(std::current_exception());
        }
    }
    // An outdated load leaves the loading state alone, since it now belongs to whichever load
    // replaced it.
    if (isCurrent()) {
        finishLoading();
        emit changed();
    }
}
