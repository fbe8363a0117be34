#include "features/tasks/presentation/task_editor_host.h"

TaskEditorHost::TaskEditorHost(std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent), clock_(std::move(clock)), editor_(new TaskEditorModel({}, clock_, this))
{
}

QCoro::Task<std::optional<TaskEditorDraft>> TaskEditorHost::edit(TaskEditorModel::Options options)
{
    finish(false);
    // The previous editor goes only after the dialog is bound to the new one, so the dialog never
    // sees a missing editor.
    TaskEditorModel* previous = editor_;
    editor_ = new TaskEditorModel(std::move(options), clock_, this);
    emit editorChanged();
    previous->deleteLater();
    result_ = std::make_unique<Completer<std::optional<TaskEditorDraft>>>();
    auto waiting = result_->wait();
    emit opened();
    co_return co_await std::move(waiting);
}

void TaskEditorHost::finish(bool confirmed)
{
    editor_->close();
    if (result_) {
        result_->complete(confirmed ? editor_->draft() : std::nullopt);
    }
}
