#pragma once

#include "core/view_model/dialog_host.h"
#include "features/project_detail/presentation/milestone_draft.h"
#include "features/project_detail/presentation/milestone_editor_model.h"
#include "features/projects/model/milestone.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;

// How the project detail page opens its milestone editor. The page's controller owns the host and
// shows it as `milestoneEditor`; the page holds one `MilestoneEditorDialog { host: ... }`.
// `edit` opens the dialog on a new editor (on `milestone`, or on a new one without it) and
// completes with the draft when the user saves, or none otherwise (see DialogHost); it never
// writes. `editor` is never null (an idle new-milestone editor before the first opening).
class MilestoneEditorHost : public DialogHost<MilestoneEditorModel, MilestoneDraft> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The project detail page's controller owns its milestone editor host.")
    Q_PROPERTY(MilestoneEditorModel* editor READ editor NOTIFY editorChanged)

public:
    explicit MilestoneEditorHost(std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    [[nodiscard]] QCoro::Task<std::optional<MilestoneDraft>> edit(std::optional<Milestone> milestone);

protected:
    std::optional<MilestoneDraft> resultOf(MilestoneEditorModel& editor) override { return editor.draft(); }

private:
    std::shared_ptr<Clock> clock_;
};
