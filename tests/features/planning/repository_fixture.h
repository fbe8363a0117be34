#pragma once

#include "../sync/sync_fixture.h"
#include "features/projects/repository/session_milestone_repository.h"
#include "features/projects/repository/session_project_repository.h"
#include "features/tasks/repository/session_task_repository.h"

#include "core/utils/errors.h"

#include <QStringList>

#include <string_view>

// The three planning repositories over a sync fixture (its database, coordinator, session and
// fake clock), with its cloud user and a built-in local user stored and the cloud user signed in.
// Pushes leave every record as it is, so the outbox shows exactly what the repositories recorded;
// `push->pushed` shows which ids a pass saw.
struct RepositoryFixture : SyncFixture {
    static inline const QString localUserId = QStringLiteral("local-user-a");

    explicit RepositoryFixture(bool remoteSyncEnabled = true);
    // Waits for the sync passes the repositories started, so none outlives the test.
    ~RepositoryFixture();

    // Raw SQL, for rows and states the repositories would never write.
    void execute(const QString& sql);
    QStringList rows(std::string_view query);
    // The outbox as "type|id|operation|status" lines, in key order.
    QStringList outbox();
    int storedProgress(const QString& projectId);
    // From now on every outbox write fails, as a full disk would make it.
    void failOutboxWrites();

    // Moves the fake clock on, so that local ids made next differ from earlier ones.
    void nextMoment();
    // Made through the repositories, for the signed-in user, each a moment after the last.
    Project newProject(const QString& name = QStringLiteral("Spring"));
    Milestone newMilestone(const QString& projectId, const QString& title = QStringLiteral("Scripts"));
    TaskItem newTask(std::optional<QString> projectId = std::nullopt, std::optional<QString> milestoneId = std::nullopt,
                     std::optional<QString> contentId = std::nullopt);

    PlanningCollaborators collaborators{session, *database, *coordinator, changes, *clock};
    SessionProjectRepository projects{collaborators};
    SessionMilestoneRepository milestones{collaborators};
    SessionTaskRepository tasks{collaborators};
};

// What `run` throws as "state|message", "argument|name|message" or "range|name|message";
// "<nothing thrown>" when it returns. Any other exception leaves.
template <typename Run>
QString failureOf(Run&& run)
{
    try {
        run();
    } catch (const StateError& error) {
        return QStringLiteral("state|") + error.message();
    } catch (const ArgumentError& error) {
        return QStringLiteral("argument|") + error.name() + u'|' + error.message();
    } catch (const RangeError& error) {
        return QStringLiteral("range|") + error.name() + u'|' + error.message();
    }
    return QStringLiteral("<nothing thrown>");
}

// The columns "userId" and "cloud" with a row for the cloud user and one for a built-in local
// user, whose changes are never recorded for the push.
void addUserKindRows();

// A task input with a title and a day, linked as given.
TaskCreateInput taskInput(const QString& title, std::optional<QString> projectId = std::nullopt,
                          std::optional<QString> milestoneId = std::nullopt,
                          std::optional<QString> contentId = std::nullopt);
