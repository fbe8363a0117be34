#pragma once

#include "features/tasks/model/task_create_input.h"
#include "features/tasks/model/task_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

class TaskRepository;

// The one road for a change of tasks, whichever page makes it: every view model that changes tasks
// (the tasks page's, Today's, a project's and a content item's) calls it, so a rule for task
// changes has one home. Each change goes to the task repository unchanged, with its validation,
// transaction and failures; once committed, the repository announces tasks and projects as
// changed, and every view that shows them reloads. It holds no state; the repository must outlive
// it.
class TaskChangeService {
public:
    explicit TaskChangeService(TaskRepository& tasks) : tasks_(tasks) {}

    [[nodiscard]] QCoro::Task<TaskItem> create(TaskCreateInput input);
    // All or nothing, in input order.
    [[nodiscard]] QCoro::Task<QList<TaskItem>> createMany(QList<TaskCreateInput> inputs);
    [[nodiscard]] QCoro::Task<TaskItem> update(QString id, TaskCreateInput input);
    [[nodiscard]] QCoro::Task<TaskItem> setCompleted(QString id, bool isCompleted);
    [[nodiscard]] QCoro::Task<> remove(QString id);

private:
    TaskRepository& tasks_;
};
