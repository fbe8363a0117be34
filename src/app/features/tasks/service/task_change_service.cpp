/*
 * Passes each change on to the repository and returns the repository's own task without awaiting
 * it, so results and failures reach the caller as they are. Arguments arrive by value and are
 * moved on.
 */
#include "features/tasks/service/task_change_service.h"

#include "features/tasks/repository/task_repository.h"

#include <utility>

QCoro::Task<TaskItem> TaskChangeService::create(TaskCreateInput input)
{
    return tasks_.create(std::move(input));
}

QCoro::Task<QList<TaskItem>> TaskChangeService::createMany(QList<TaskCreateInput> inputs)
{
    return tasks_.createMany(std::move(inputs));
}

QCoro::Task<TaskItem> TaskChangeService::update(QString id, TaskCreateInput input)
{
    return tasks_.update(std::move(id), std::move(input));
}

QCoro::Task<TaskItem> TaskChangeService::setCompleted(QString id, bool isCompleted)
{
    return tasks_.setCompleted(std::move(id), isCompleted);
}

QCoro::Task<> TaskChangeService::remove(QString id)
{
    return tasks_.remove(std::move(id));
}
