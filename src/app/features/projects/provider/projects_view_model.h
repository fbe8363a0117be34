#pragma once

#include "core/view_model/gadget_list_model.h"
#include "core/view_model/user_data_view_model.h"
#include "features/projects/model/project.h"
#include "features/projects/model/project_fields.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

class ProjectRepository;

// The signed-in user's projects, for the projects page and every project picker, and the projects
// page's create, update and delete, one at a time, each waiting for the reload that follows. It
// reloads whenever projects are announced as changed. The list is the project repository's: most
// recently updated first.
class ProjectsViewModel final : public UserDataViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pages get the projects view model from the wiring list.")
    Q_PROPERTY(GadgetListModel* projects READ projectModel CONSTANT)

public:
    // Loads at once when a user is signed in.
    ProjectsViewModel(CurrentUserSource& currentUser, ProjectRepository& repository, DataChanges& changes,
                      QObject* parent = nullptr);

    const QList<Project>& projects() const { return projectList_.items(); }
    GadgetList<Project>* projectModel() { return &projectList_; }

    [[nodiscard]] QCoro::Task<> create(ProjectFields fields);
    [[nodiscard]] QCoro::Task<> update(QString id, ProjectFields fields);
    [[nodiscard]] QCoro::Task<> remove(Project project);

protected:
    QCoro::Task<> fetchForUser(UserLoad load) override;
    void forgetUserData() override { projectList_.show({}); }

private:
    ProjectRepository& repository_;
    GadgetList<Project> projectList_{this};
};
