/*
 * Supplies the project reads and writes that the base class runs for the signed-in user. Writes go
 * through mutate as callables, and reads arrive through fetchForUser.
 */
#include "features/projects/provider/projects_view_model.h"

#include "features/projects/model/project_data_kinds.h"
#include "features/projects/repository/project_repository.h"

ProjectsViewModel::ProjectsViewModel(CurrentUserSource& currentUser, ProjectRepository& repository,
                                     DataChanges& changes, QObject* parent)
    : UserDataViewModel(currentUser, changes, {projectDataKind}, parent), repository_(repository)
{
    // Called in the constructor body, when the repository reference and the list already exist for
    // a load that starts at once.
    followSession();
}

QCoro::Task<> ProjectsViewModel::create(ProjectFields fields)
{
    return mutate([this, fields] { return discardResult(repository_.create(fields)); });
}

QCoro::Task<> ProjectsViewModel::update(QString id, ProjectFields fields)
{
    return mutate([this, id, fields] { return discardResult(repository_.update(id, fields)); });
}

QCoro::Task<> ProjectsViewModel::remove(Project project)
{
    return mutate([this, id = project.id] { return repository_.remove(id); });
}

QCoro::Task<> ProjectsViewModel::fetchForUser(UserLoad load)
{
    QList<Project> loaded = co_await repository_.getAll();
    // Asked after the wait, since the answer may have changed while the repository was read.
    if (load.mayStore()) {
        projectList_.show(std::move(loaded));
    }
}
