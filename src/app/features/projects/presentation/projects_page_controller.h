#pragma once

#include "core/view_model/gadget_list_model.h"
#include "core/view_model/page_controller.h"
#include "features/projects/presentation/project_card.h"
#include "features/projects/presentation/project_draft.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ProjectsViewModel;
class TasksViewModel;
Q_MOC_INCLUDE("features/projects/provider/projects_view_model.h")

// What the projects page does besides its layout: the cards of the projects view model's list with
// the task counts of the tasks view model, which body the page shows, and the page's actions. A
// save or delete runs through the projects view model, one at a time; a failure reaches the page
// as an outcome carrying the page's notice. Pulling to refresh runs a sync pass and then reloads
// the projects; a failed sync pass reloads nothing and is not reported. The task counts follow the
// tasks view model, which reloads whenever tasks change.
class ProjectsPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the projects page's controller with the page.")
    Q_PROPERTY(ProjectsViewModel* viewModel READ viewModel CONSTANT)
    Q_PROPERTY(GadgetListModel* cards READ cardModel CONSTANT)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)

public:
    enum class Body { Loading, Failure, Empty, Cards };
    Q_ENUM(Body)

    using Action = std::function<QCoro::Task<>()>;

    static inline const QString failureNotice = QStringLiteral("操作未完成，请检查日期或稍后重试。");

    ProjectsPageController(ProjectsViewModel& projects, TasksViewModel& tasks, Action syncNow,
                           QObject* parent = nullptr);

    ProjectsViewModel* viewModel() const { return &projects_; }
    GadgetList<ProjectCard>* cardModel() { return &cards_; }
    Body body() const;
    QString summary() const;

    // The delete confirmation's question about that project.
    Q_INVOKABLE static QString deleteQuestion(const Project& project);
    // Columns of the card grid at a grid width: 3 from 900, 2 from 720, else 1.
    Q_INVOKABLE static int columnCount(qreal width);

    // Creates the project when `projectId` is empty, else updates that project.
    Q_INVOKABLE void saveProject(const QString& projectId, const ProjectDraft& draft);
    Q_INVOKABLE void deleteProject(const QString& projectId);
    Q_INVOKABLE void pullToRefresh();

private:
    void showCards();
    [[nodiscard]] QCoro::Task<> syncAndReload();

    ProjectsViewModel& projects_;
    TasksViewModel& tasks_;
    Action syncNow_;
    GadgetList<ProjectCard> cards_{this};
};
