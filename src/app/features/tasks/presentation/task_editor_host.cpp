/*
 * Gives each opening of the task editor a fresh model on the shared clock, and closes the current
 * model when the dialog host signals `closed`.
 */
#include "features/tasks/presentation/task_editor_host.h"

TaskEditorHost::TaskEditorHost(std::shared_ptr<Clock> clock, QObject* parent)
    : DialogHost(std::make_unique<TaskEditorModel>(TaskEditorModel::Options{}, clock), parent), clock_(std::move(clock))
{
    connect(this, &DialogHostBase::closed, this, [this] { editor()->close(); });
}

QCoro::Task<std::optional<TaskEditorDraft>> TaskEditorHost::edit(TaskEditorModel::Options options)
{
    return open(std::make_unique<TaskEditorModel>(std::move(options), clock_));
}
