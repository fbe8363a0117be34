#pragma once

#include "core/view_model/confirmation_host.h"
#include "core/view_model/gadget_list_model.h"
#include "core/view_model/page_controller.h"
#include "features/projects/model/project.h"
#include "features/projects/presentation/project_card.h"
#include "features/projects/presentation/project_editor_host.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;
class ProjectsViewModel;
class TasksViewModel;

// What the projects page does besides its layout: the cards of the projects view model's list with
// the task counts of the tasks view model, the page's state, and the page's actions. "新建项目" and
// a card's "编辑" open the project editor; the confirmed fields are saved, and a card's "删除" asks
// first and then deletes, each through the projects view model, one action at a time. A failure
// reaches the page as an outcome carrying the page's notice; the editor's refusal of a target day
// before the start day reaches it the same way, as a failed "saveProject", while the editor stays
// open. A refresh runs a sync pass and then reloads the projects. The task counts follow the tasks
// view model, which reloads whenever tasks change.
class ProjectsPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the projects page's controller with the page.")
    Q_PROPERTY(GadgetListModel* cards READ cardModel CONSTANT)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(ProjectEditorHost* projectEditor READ projectEditor CONSTANT)
    Q_PROPERTY(ConfirmationHost* confirmation READ confirmation CONSTANT)

public:
    static inline const QString failureNotice = QStringLiteral("操作未完成，请检查日期或稍后重试。");
    static inline const QString saveAction = QStringLiteral("saveProject");
    static inline const QString deleteAction = QStringLiteral("deleteProject");

    ProjectsPageController(ProjectsViewModel& projects, TasksViewModel& tasks, std::shared_ptr<Clock> clock,
                           SyncPass syncPass, QObject* parent = nullptr);

    GadgetList<ProjectCard>* cardModel() { return &cards_; }
    QString summary() const;
    ProjectEditorHost* projectEditor() { return &projectEditor_; }
    ConfirmationHost* confirmation() { return &confirmation_; }

    // Columns of the card grid at a grid width: 3 from 900, 2 from 720, else 1.
    Q_INVOKABLE static int columnCount(qreal width);

    Q_INVOKABLE void createProject();
    // An id no project has does nothing.
    Q_INVOKABLE void editProject(const QString& projectId);
    Q_INVOKABLE void deleteProject(const QString& projectId);

protected:
    State currentState() const override;
    QCoro::Task<> reloadLocal() override;

private:
    void showCards();
    std::optional<Project> project(const QString& projectId) const;
    [[nodiscard]] QCoro::Task<> editThenSave(std::optional<Project> project);
    [[nodiscard]] QCoro::Task<> askThenDelete(Project project);

    ProjectsViewModel& projects_;
    TasksViewModel& tasks_;
    GadgetList<ProjectCard> cards_{this};
    ProjectEditorHost projectEditor_;
    ConfirmationHost confirmation_;
};
