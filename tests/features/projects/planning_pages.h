#pragma once

#include "features/planning/view_model_fixture.h"
#include "features/project_detail/presentation/project_detail_page_controller.h"
#include "features/project_detail/provider/project_detail_view_model.h"
#include "features/projects/presentation/projects_page_controller.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "support/qml_harness.h"

#include <QQuickItem>

// The two planning pages in a window of their own, with scripted repositories, signed in as user A,
// for the UI tests.
namespace planning_pages {

inline const QString projectId = QStringLiteral("p1");
inline const QString longTitle = QStringLiteral(
    "二〇二六年春季城市漫游系列短视频：从选题调研、脚本打磨、外景拍摄到后期剪辑与多平台发布的完整流程");

// A sync pass or reload that ends at once.
QCoro::Task<> nothingToDo();

// The projects page's objects: two projects (the first with a long title) and their tasks.
struct ProjectsPageObjects : ViewModelFixture {
    ProjectsPageObjects();

    ProjectsViewModel projectsViewModel{session, projects, changes};
    TasksViewModel tasksViewModel{session, tasks, taskChanges, changes, clock};
    ProjectsPageController controller{projectsViewModel, tasksViewModel, clock, nothingToDo};
};

// The project page's objects: a project with a long title, two milestones, tasks in three groups
// and a linked content item, loaded.
struct DetailPageObjects : ViewModelFixture {
    DetailPageObjects();

    ProjectDetailViewModel viewModel{
        session, projectId, ProjectDetailViewModel::Repositories{projects, milestones, tasks, contents}, taskChanges,
        changes, clock};
    ProjectDetailPageController controller{viewModel, clock, nothingToDo};
};

// Loads a window of that size holding the page of that type over `controller`.
bool load(QmlHarness& harness, const QString& pageType, QObject* controller, int width, int height = 800);

// The visible items of that name under the window, popups included, in tree order.
QList<QQuickItem*> visibleItems(QmlHarness& harness, const QString& objectName);
QQuickItem* visibleItem(QmlHarness& harness, const QString& objectName);

} // namespace planning_pages
