#include "features/projects/provider/projects_view_model.h"

#include "core/utils/qml_values.h"
#include "features/projects/repository/project_repository.h"

ProjectsViewModel::ProjectsViewModel(UserSession& session, ProjectRepository& repository,
                                     SyncAppliedSignal& syncApplied, QObject* parent)
    : UserDataViewModel(session, syncApplied, parent), repository_(repository)
{
    followSession();
}

QVariantList ProjectsViewModel::projectValues() const
{
    return toVariantList(projects_);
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
    if (load.mayStore()) {
        projects_ = std::move(loaded);
    }
}
