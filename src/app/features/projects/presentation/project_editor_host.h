#pragma once

#include "core/view_model/dialog_host.h"
#include "features/projects/model/project.h"
#include "features/projects/model/project_fields.h"
#include "features/projects/presentation/project_editor_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;

// How the projects page opens its project editor. The page's controller owns the host and shows it
// to QML as `projectEditor`; the page holds one `ProjectEditorDialog { host: ... }`. `edit` opens
// the dialog on a new editor (none creates a project) and completes with the fields the user
// confirmed, or none otherwise (see DialogHost); it never writes. An editor's refusal (the date
// order) is passed on as `refused` while the dialog stays open. `editor` is never null (an idle
// editor before the first opening), so the dialog binds to it without guards.
class ProjectEditorHost : public DialogHost<ProjectEditorModel, ProjectFields> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The projects page's controller owns its project editor host.")
    Q_PROPERTY(ProjectEditorModel* editor READ editor NOTIFY editorChanged)

public:
    explicit ProjectEditorHost(std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    [[nodiscard]] QCoro::Task<std::optional<ProjectFields>> edit(std::optional<Project> project);

signals:
    void refused(const QString& reason);

protected:
    std::optional<ProjectFields> resultOf(ProjectEditorModel& editor) override { return editor.draft(); }

private:
    std::shared_ptr<Clock> clock_;
};
