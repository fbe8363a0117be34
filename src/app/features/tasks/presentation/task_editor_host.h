#pragma once

#include "core/view_model/dialog_host.h"
#include "features/tasks/presentation/task_editor_draft.h"
#include "features/tasks/presentation/task_editor_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;

// How any page opens the one task editor. The page's controller owns a host and shows it to QML
// as a property; the page holds one `TaskEditorDialog { host: controller.taskEditor }`. In C++:
//
//     const std::optional<TaskEditorDraft> draft = co_await taskEditor_.edit(options);
//     if (!alive || !draft) co_return;          // dismissed, or the page is gone
//     co_await viewModel.create(draft->toCreateInput());
//
// `edit` opens the dialog on a new editor and completes with the draft when the user confirms, or
// none otherwise (see DialogHost); it never writes. The editor of an answered opening is closed, so
// its late milestone loads change nothing. `editor` is never null (an idle editor before the first
// opening), so the dialog binds to it without guards.
class TaskEditorHost : public DialogHost<TaskEditorModel, TaskEditorDraft> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's controller owns its task editor host.")
    Q_PROPERTY(TaskEditorModel* editor READ editor NOTIFY editorChanged)

public:
    explicit TaskEditorHost(std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    [[nodiscard]] QCoro::Task<std::optional<TaskEditorDraft>> edit(TaskEditorModel::Options options);

protected:
    std::optional<TaskEditorDraft> resultOf(TaskEditorModel& editor) override { return editor.draft(); }

private:
    std::shared_ptr<Clock> clock_;
};
