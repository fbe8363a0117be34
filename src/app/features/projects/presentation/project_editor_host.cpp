/*
 * Makes a new editor for each edit, passes its refusals on and hands it to the base class, which
 * opens it.
 */
#include "features/projects/presentation/project_editor_host.h"

#include <memory>
#include <utility>

ProjectEditorHost::ProjectEditorHost(std::shared_ptr<Clock> clock, QObject* parent)
    : DialogHost(std::make_unique<ProjectEditorModel>(clock), parent), clock_(std::move(clock))
{
}

QCoro::Task<std::optional<ProjectFields>> ProjectEditorHost::edit(std::optional<Project> project)
{
    auto editor = std::make_unique<ProjectEditorModel>(clock_, project);
    // Connected before the move on the next line, which leaves this pointer null.
    connect(editor.get(), &ProjectEditorModel::refused, this, &ProjectEditorHost::refused);
    return open(std::move(editor));
}
