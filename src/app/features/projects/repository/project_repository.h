#pragma once

#include "features/planning/model/project_progress.h"
#include "features/projects/model/project.h"
#include "features/projects/model/project_fields.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The signed-in user's projects. Every operation works for the current user of the session and
// fails with StateError(UserSession::noCurrentUserMessage) when nobody is signed in. Projects whose
// cloud delete waits for the push are left out of every read. Argument failures name the argument;
// a project that is not the user's is a StateError ending in "does not exist for this user." when
// it is looked up before the write and "no longer exists." when the write finds no row.
class ProjectRepository {
public:
    virtual ~ProjectRepository() = default;

    // Most recently updated first.
    [[nodiscard]] virtual QCoro::Task<QList<Project>> getAll() = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<Project>> getById(QString id) = 0;
    // The stored progress with the milestone results computed now.
    [[nodiscard]] virtual QCoro::Task<ProjectProgressSnapshot> getProgress(QString projectId) = 0;
    [[nodiscard]] virtual QCoro::Task<Project> create(ProjectFields fields) = 0;
    // Keeps the project's progress and creation time.
    [[nodiscard]] virtual QCoro::Task<Project> update(QString id, ProjectFields fields) = 0;
    // Refused while the project has milestones that are not being deleted.
    [[nodiscard]] virtual QCoro::Task<> remove(QString id) = 0;
};
