#pragma once

#include "core/view_model/dialog_host.h"
#include "features/content/presentation/content_editor_draft.h"
#include "features/content/presentation/content_editor_model.h"
#include "features/projects/model/project.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;

// How the content board opens the blank content editor. The page's controller owns the host and
// shows it to QML as a property; the page holds one `ContentEditorDialog { host: ... }`. In C++:
//
//     const std::optional<ContentEditorDraft> draft = co_await editorHost_.edit(projects, defaults);
//     if (!alive || !draft) co_return;          // dismissed, or the page is gone
//
// `edit` opens the dialog on a new editor and completes with its draft when the user saves, or
// none otherwise (see DialogHost); it never writes. The editor reports the problems that keep it
// open (no platform) to `reportProblem`. `editor` is never null (an empty editor before the first
// opening), so the dialog binds to it without guards.
class ContentEditorHost : public DialogHost<ContentEditorModel, ContentEditorDraft> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The content page's controller owns its content editor host.")
    Q_PROPERTY(ContentEditorModel* editor READ editor NOTIFY editorChanged)

public:
    ContentEditorHost(std::shared_ptr<Clock> clock, ContentEditorModel::ReportProblem reportProblem,
                      QObject* parent = nullptr);

    [[nodiscard]] QCoro::Task<std::optional<ContentEditorDraft>> edit(QList<Project> projects,
                                                                      const ContentEditorModel::Defaults& defaults);

protected:
    std::optional<ContentEditorDraft> resultOf(ContentEditorModel& editor) override { return editor.draft(); }

private:
    std::shared_ptr<Clock> clock_;
    ContentEditorModel::ReportProblem reportProblem_;
};
