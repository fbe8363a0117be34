#pragma once

#include "features/dashboard/model/today_overview.h"
#include "features/tasks/model/task_create_input.h"
#include "features/tasks/model/task_item.h"

#include <QCoro/QCoroTask>
#include <QString>

// What the Today view reads and changes: the signed-in user's overview, and the task changes the
// Today page makes, which go to the task repository unchanged (its validation, transaction,
// progress recalculation, sync record and failures are those of the task repository).
class TodayRepository {
public:
    static inline const QString userChangedMessage = QStringLiteral("User changed while loading Today.");

    virtual ~TodayRepository() = default;

    // The whole overview or a failure, never a part: StateError(UserSession::noCurrentUserMessage)
    // when nobody is signed in at the start or at any check during the load, StateError
    // (userChangedMessage) when another user is signed in by then, or the first failure of a read.
    [[nodiscard]] virtual QCoro::Task<TodayOverview> getOverview() = 0;

    [[nodiscard]] virtual QCoro::Task<TaskItem> createTask(TaskCreateInput input) = 0;
    [[nodiscard]] virtual QCoro::Task<TaskItem> updateTask(QString id, TaskCreateInput input) = 0;
    [[nodiscard]] virtual QCoro::Task<> deleteTask(QString id) = 0;
    [[nodiscard]] virtual QCoro::Task<TaskItem> setTaskCompleted(QString id, bool isCompleted) = 0;
};
