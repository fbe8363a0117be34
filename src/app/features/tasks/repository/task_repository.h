#pragma once

#include "features/tasks/model/task_create_input.h"
#include "features/tasks/model/task_item.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

// The signed-in user's tasks. Every operation but `createMany` of an empty list fails with
// StateError(UserSession::noCurrentUserMessage) when nobody is signed in. Tasks whose cloud delete
// waits for the push are left out of every list. The links of a task are checked before anything
// else: its milestone and content item must be the user's and agree with its project, which the
// milestone or the content item supplies when none is given. Each change writes the task, the
// progress of every project it touches and the outbox entry in one transaction.
class TaskRepository {
public:
    virtual ~TaskRepository() = default;

    // By creation time.
    [[nodiscard]] virtual QCoro::Task<QList<TaskItem>> getAll() = 0;
    // The tasks scheduled on that calendar day, by creation time.
    [[nodiscard]] virtual QCoro::Task<QList<TaskItem>> getForDate(QDate date) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<TaskItem>> getForContent(QString contentId) = 0;
    // By scheduled date, then creation time.
    [[nodiscard]] virtual QCoro::Task<QList<TaskItem>> getForProject(QString projectId) = 0;
    // A new task is open.
    [[nodiscard]] virtual QCoro::Task<TaskItem> create(TaskCreateInput input) = 0;
    // All or nothing, in input order: one failing input stores none of them.
    [[nodiscard]] virtual QCoro::Task<QList<TaskItem>> createMany(QList<TaskCreateInput> inputs) = 0;
    // Leaves the completion alone.
    [[nodiscard]] virtual QCoro::Task<TaskItem> update(QString id, TaskCreateInput input) = 0;
    // Completing an already completed task keeps its first completion time.
    [[nodiscard]] virtual QCoro::Task<TaskItem> setCompleted(QString id, bool isCompleted) = 0;
    [[nodiscard]] virtual QCoro::Task<> remove(QString id) = 0;
};
