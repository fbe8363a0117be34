/*
 * Joins the project and task lists into cards and runs the page's actions. Either list's change
 * signal rebuilds the cards, and that rebuild also tells the page to read its state again.
 * Creating, editing and deleting each start a detached coroutine that waits for a dialog's answer
 * and only then hands the write to runAction. The write goes to the projects view model, never to
 * the cards directly.
 */
#include "features/projects/presentation/projects_page_controller.h"

#include "core/utils/detached_task.h"
#include "core/utils/life_guard.h"
#include "core/widgets/compact_navigation_title_inset.h"
#include "features/projects/model/project_fields.h"
#include "features/projects/presentation/project_deletion_question.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/tasks/provider/tasks_view_model.h"

#include <QList>

#include <algorithm>
#include <utility>

ProjectsPageController::ProjectsPageController(ProjectsViewModel& projects, TasksViewModel& tasks,
                                               std::shared_ptr<Clock> clock, SyncPass syncPass, QObject* parent)
    : PageController(std::move(syncPass), parent)
    , projects_(projects)
    , tasks_(tasks)
    , projectEditor_(std::move(clock))
{
    // Fills the cards from what the view models already hold, since the connections below only
    // report later changes.
    showCards();
    connect(&projects_, &ProjectsViewModel::changed, this, &ProjectsPageController::showCards);
    connect(&tasks_, &TasksViewModel::changed, this, &ProjectsPageController::showCards);
    connect(&projectEditor_, &ProjectEditorHost::refused, this,
            [this](const QString& reason) { reportFailure(saveAction, reason); });
}

void ProjectsPageController::showCards()
{
    cards_.show(ProjectCard::allOf(projects_.projects(), tasks_.tasks()));
    emit changed();
}

PageController::State ProjectsPageController::currentState() const
{
    // The order decides: loading hides an earlier error, and an error hides the list, so an empty
    // list counts as Empty only when neither applies.
    if (projects_.isLoading()) {
        return State::Loading;
    }
    if (projects_.hasError()) {
        return State::Failure;
    }
    return projects_.projects().isEmpty() ? State::Empty : State::Content;
}

QCoro::Task<> ProjectsPageController::reloadLocal()
{
    return projects_.refresh();
}

QString ProjectsPageController::summary() const
{
    return QString::number(projects_.projects().size()) + QStringLiteral(" 个项目 · 聚焦目标与推进节奏");
}

int ProjectsPageController::columnCount(qreal width)
{
    return CompactLayout::cardGridColumns(width);
}

std::optional<Project> ProjectsPageController::project(const QString& projectId) const
{
    const QList<Project>& all = projects_.projects();
    const auto found =
        std::find_if(all.cbegin(), all.cend(), [&projectId](const Project& project) { return project.id == projectId; });
    // Returns a copy, so the coroutines can keep the project across a reload of the list.
    return found == all.cend() ? std::nullopt : std::optional(*found);
}

void ProjectsPageController::createProject()
{
    startDetached(editThenSave(std::nullopt));
}

void ProjectsPageController::editProject(const QString& projectId)
{
    if (std::optional<Project> edited = project(projectId)) {
        startDetached(editThenSave(std::move(edited)));
    }
}

void ProjectsPageController::deleteProject(const QString& projectId)
{
    if (std::optional<Project> deleted = project(projectId)) {
        startDetached(askThenDelete(std::move(*deleted)));
    }
}

// Serves both actions: no project means create, a project means update. The parameter is taken by
// value because it must outlive the caller's return while the dialog is open.
QCoro::Task<> ProjectsPageController::editThenSave(std::optional<Project> project)
{
    // The controller may be destroyed while the dialog is open, so the guard is made before the
    // wait and tested before any member is used after it.
    const LifeGuard alive(this);
    auto editing = projectEditor_.edit(project);
    const std::optional<ProjectFields> fields = co_await std::move(editing);
    if (!alive || !fields) {
        co_return;
    }
    // The empty id stands for a new project and selects create in the action below.
    const QString projectId = project ? project->id : QString();
    runAction<void>(
        saveAction,
        [this, projectId, fields = *fields] {
            return projectId.isEmpty() ? projects_.create(fields) : projects_.update(projectId, fields);
        },
        failureNotice);
}

QCoro::Task<> ProjectsPageController::askThenDelete(Project project)
{
    const LifeGuard alive(this);
    // The question is built from the copy taken when deletion was requested, and the same copy is
    // removed after a yes.
    auto asking = confirmation_.ask(projectDeletionQuestion(project));
    const bool confirmed = co_await std::move(asking);
    if (!alive || !confirmed) {
        co_return;
    }
    runAction<void>(deleteAction, [this, project] { return projects_.remove(project); }, failureNotice);
}
