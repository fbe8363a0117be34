#pragma once

#include "core/utils/completer.h"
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
// `edit` opens the dialog and completes with the draft when the user confirms, or none when the
// dialog is dismissed in any other way; it never writes. Opening again while a dialog is open
// answers the earlier wait with none. A host destroyed while a wait runs fails that wait with a
// StateError, so the caller must not touch itself after the wait unless it checks it is alive.
// `editor` is never null (an idle editor before the first opening), so the dialog binds to it
// without guards.
class TaskEditorHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's controller owns its task editor host.")
    Q_PROPERTY(TaskEditorModel* editor READ editor NOTIFY editorChanged)

public:
    explicit TaskEditorHost(std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    TaskEditorModel* editor() const { return editor_; }

    [[nodiscard]] QCoro::Task<std::optional<TaskEditorDraft>> edit(TaskEditorModel::Options options);

    // Called by the dialog as it closes: with the primary button (the editor accepted the form)
    // or without a result.
    Q_INVOKABLE void finish(bool confirmed);

signals:
    void editorChanged();
    // The dialog should open on `editor`.
    void opened();

private:
    std::shared_ptr<Clock> clock_;
    TaskEditorModel* editor_ = nullptr;
    std::unique_ptr<Completer<std::optional<TaskEditorDraft>>> result_;
};
