#pragma once

#include "core/view_model/gadget_list_model.h"
#include "core/view_model/user_data_view_model.h"
#include "features/tasks/model/task_create_input.h"
#include "features/tasks/model/task_filter.h"
#include "features/tasks/model/task_item.h"
#include "features/tasks/provider/tasks_by_timing.h"

#include <QDate>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;
class TaskChangeService;
class TaskRepository;

// The state of the tasks page: all of the signed-in user's tasks, the tasks of one chosen day, the
// filter and the list it shows in display order, and today's counts. The three filters other than
// `date` and the counts are derived from the full list once per load, against today's date, and
// again when a read finds that the local day has moved; the `date` filter shows the chosen day's
// list, which a date load reads (the full load reads it too while that filter is on). The page's list model holds the shown list as of the last
// load or switch of filter. Date loads carry a generation of their own besides the
// full load's, so a newer date load, a newer full load, a sign-out or a change of user each make a
// running date load stale. It reloads whenever tasks are announced as changed. Create, update,
// completion and delete pass their arguments unchanged to the task change service, one at a time,
// and wait for the reload that follows. The selected date never moves by itself when the day
// changes.
class TasksViewModel final : public UserDataViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tasks page gets its view model from the wiring list.")
    Q_PROPERTY(TaskFilters::TaskFilter filter READ filter NOTIFY changed)
    Q_PROPERTY(QDate selectedDate READ selectedDate NOTIFY changed)
    Q_PROPERTY(QString selectedDateText READ selectedDateText NOTIFY changed)
    Q_PROPERTY(GadgetListModel* visibleTasks READ visibleTaskModel CONSTANT)
    Q_PROPERTY(int todayPendingCount READ todayPendingCount NOTIFY changed)
    Q_PROPERTY(int todayCompletedCount READ todayCompletedCount NOTIFY changed)
    Q_PROPERTY(double todayProgress READ todayProgress NOTIFY changed)

public:
    // Starts with the `today` filter, today as the selected date, and a first load when a user is
    // signed in.
    TasksViewModel(CurrentUserSource& currentUser, TaskRepository& repository, TaskChangeService& taskChanges,
                   DataChanges& changes, std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    TaskFilter filter() const { return filter_; }
    QDate selectedDate() const { return selectedDate_; }
    // The selected date as an ISO text, for the date picker.
    QString selectedDateText() const { return selectedDate_.toString(Qt::ISODate); }
    // Every task of the user, oldest created first.
    const QList<TaskItem>& tasks() const { return tasks_; }
    // The full list sorted out against today.
    const TasksByTiming& tasksByTiming() const;
    QList<TaskItem> visibleTasks() const;
    GadgetList<TaskItem>* visibleTaskModel() { return &visibleTaskList_; }
    int todayPendingCount() const;
    int todayCompletedCount() const;
    double todayProgress() const;

    // `date` shows the selected day and loads it without waiting; the others only switch.
    Q_INVOKABLE void setFilter(TaskFilters::TaskFilter filter);
    // Switches to the `date` filter on that day and completes once the day is loaded.
    [[nodiscard]] QCoro::Task<> selectDate(QDate date);
    [[nodiscard]] QCoro::Task<> showSelectedDate() { return selectDate(selectedDate_); }
    // One calendar day later or earlier.
    [[nodiscard]] QCoro::Task<> selectNextDate() { return selectDate(selectedDate_.addDays(1)); }
    [[nodiscard]] QCoro::Task<> selectPreviousDate() { return selectDate(selectedDate_.addDays(-1)); }

    // The page's date navigator and retry: started without waiting; loads keep their failure as
    // `error`, so their outcomes always succeed.
    Q_INVOKABLE void showPreviousDate() { runAction(QStringLiteral("selectPreviousDate"), selectPreviousDate(), {}); }
    Q_INVOKABLE void showNextDate() { runAction(QStringLiteral("selectNextDate"), selectNextDate(), {}); }
    // A day from the date picker as an ISO text; an unreadable text changes nothing.
    Q_INVOKABLE void showDate(const QString& isoDate);
    Q_INVOKABLE void reload() { runAction(QStringLiteral("refresh"), refresh(), {}); }

    [[nodiscard]] QCoro::Task<> create(TaskCreateInput input);
    [[nodiscard]] QCoro::Task<> update(QString id, TaskCreateInput input);
    [[nodiscard]] QCoro::Task<> setCompleted(TaskItem task, bool isCompleted);
    [[nodiscard]] QCoro::Task<> remove(TaskItem task);

protected:
    QCoro::Task<> fetchForUser(UserLoad load) override;
    void forgetUserData() override;

private:
    QCoro::Task<> loadSelectedDate();
    void showVisibleTasks() { visibleTaskList_.show(visibleTasks()); }
    void storeTasks(QList<TaskItem> tasks);
    QDate today() const;

    TaskRepository& repository_;
    TaskChangeService& taskChanges_;
    std::shared_ptr<Clock> clock_;
    QList<TaskItem> tasks_;
    mutable std::optional<TasksByTiming> byTiming_;
    QList<TaskItem> dateTasks_;
    GadgetList<TaskItem> visibleTaskList_{this};
    TaskFilter filter_ = TaskFilter::today;
    QDate selectedDate_;
    int dateGeneration_ = 0;
};
