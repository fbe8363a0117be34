#include "features/projects/presentation/projects_page_controller.h"

#include "core/utils/detached_task.h"
#include "core/widgets/compact_navigation_title_inset.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/tasks/provider/tasks_view_model.h"

#include <QPointer>

ProjectsPageController::ProjectsPageController(ProjectsViewModel& projects, TasksViewModel& tasks, Action syncNow,
                                               QObject* parent)
    : PageController(parent), projects_(projects), tasks_(tasks), syncNow_(std::move(syncNow))
{
    showCards();
    connect(&projects_, &ProjectsViewModel::changed, this, &ProjectsPageController::showCards);
    connect(&tasks_, &TasksViewModel::changed, this, &ProjectsPageController::showCards);
}

void ProjectsPageController::showCards()
{
    cards_.show(ProjectCard::allOf(projects_.projects(), tasks_.tasks()));
    emit changed();
}

ProjectsPageController::Body ProjectsPageController::body() const
{
    if (projects_.isLoading()) {
        return Body::Loading;
    }
    if (projects_.hasError()) {
        return Body::Failure;
    }
    return projects_.projects().isEmpty() ? Body::Empty : Body::Cards;
}

QString ProjectsPageController::summary() const
{
    return QString::number(projects_.projects().size()) + QStringLiteral(" 个项目 · 聚焦目标与推进节奏");
}

QString ProjectsPageController::deleteQuestion(const Project& project)
{
    return QStringLiteral("“") + project.name + QStringLiteral("”将从本地工作台中删除。关联任务会保留。");
}

int ProjectsPageController::columnCount(qreal width)
{
    return CompactLayout::cardGridColumns(width);
}

void ProjectsPageController::saveProject(const QString& projectId, const ProjectDraft& draft)
{
    runAction<void>(
        QStringLiteral("saveProject"),
        [this, projectId, fields = draft.fields] {
            return projectId.isEmpty() ? projects_.create(fields) : projects_.update(projectId, fields);
        },
        failureNotice);
}

void ProjectsPageController::deleteProject(const QString& projectId)
{
    for (const Project& project : projects_.projects()) {
        if (project.id == projectId) {
            runAction<void>(QStringLiteral("deleteProject"), [this, project] { return projects_.remove(project); },
                            failureNotice);
            return;
        }
    }
}

void ProjectsPageController::pullToRefresh()
{
    startDetached(syncAndReload());
}

QCoro::Task<> ProjectsPageController::syncAndReload()
{
    const QPointer<ProjectsPageController> self(this);
    try {
        co_await syncNow_();
    } catch (...) {
        co_return;
    }
    if (self) {
        co_await projects_.refresh();
    }
}
