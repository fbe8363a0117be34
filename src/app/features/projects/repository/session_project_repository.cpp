/*
 * Keeps the signed-in user's projects in the local database and hides those waiting for their
 * cloud delete. Create and update overlay normalised user fields on a base Project, write the row
 * and mark the change in the outbox within the same job. Remove takes one of two paths according
 * to the form of the id, after checking that no visible milestone is left. Progress is only read
 * here, through the progress service, so an edit carries the stored value along unchanged.
 */
#include "features/projects/repository/session_project_repository.h"

#include "core/database/app_database.h"
#include "core/id/uuid_v7.h"
#include "core/platform/clock.h"
#include "core/utils/errors.h"
#include "features/auth/provider/user_session.h"
#include "features/content/model/content_data_kinds.h"
#include "features/planning/repository/owned_planning_records.h"
#include "features/planning/repository/planning_input.h"
#include "features/planning/service/project_progress_service.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/sync/service/synced_write.h"
#include "features/tasks/model/task_data_kind.h"

#include <utility>

using namespace planning_input;

namespace {

// Used when an update or a local delete matches no row, and when a cloud project to be deleted
// cannot be found.
const QString projectGone = QStringLiteral("Project no longer exists.");
// Its cloud delete could never be pushed: the server keeps a project while milestones point to it,
// and milestones of a hidden project are out of every page's reach.
const QString projectHasMilestones = QStringLiteral("Project cannot be deleted while it has milestones.");

// `base` with the user's fields, normalised, and `updatedAt`; id, owner, progress and creation
// time stay those of `base`.
Project withFields(Project base, const ProjectFields& fields, Instant updatedAt)
{
    // Both text rules run before the caller writes anything, so if one throws, the stored project
    // stays as it was.
    base.name = requiredText(fields.name, QStringLiteral("name"), QStringLiteral("Project name cannot be empty"));
    base.description = optionalText(fields.description);
    base.status = fields.status;
    base.startDate = fields.startDate;
    base.targetDate = fields.targetDate;
    base.tags = distinctTags(fields.tags);
    base.updatedAt = updatedAt;
    return base;
}

// Milestones that are themselves waiting for a cloud delete do not count. With two stored
// milestones, both hidden, the filtered list is empty and the answer is false; with one of them
// still visible it is true.
bool hasVisibleMilestones(SqlConnection& sql, const SyncOutbox& outbox, const QString& projectId,
                          const QString& userId)
{
    return !withoutHidden(DriftMilestoneDataSource().readForProject(sql, projectId, userId),
                          outbox.hiddenMilestoneIds(sql))
                .isEmpty();
}

} // namespace

QCoro::Task<QList<Project>> SessionProjectRepository::getAll()
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [projects = projects_, outbox = outbox_, userId](SqlConnection& sql) {
        // Hidden projects keep their rows, so the query still returns them and they have to be
        // filtered out here.
        return withoutHidden(projects.readForUser(sql, userId), outbox.hiddenProjectIds(sql));
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<std::optional<Project>> SessionProjectRepository::getById(QString id)
{
    // Uses currentUser instead of requireCurrentUser because a missing user must not fail the call
    // yet: the job has to look at the hidden ids first. The id is copied out, so the job does not
    // depend on the session's object.
    const std::optional<LocalUser>& user = session_.currentUser();
    const std::optional<QString> userId = user ? std::optional(user->id) : std::nullopt;
    // A project waiting for its cloud delete is gone for every caller, signed in or not.
    auto read = [projects = projects_, outbox = outbox_, id, userId](SqlConnection& sql) -> std::optional<Project> {
        // The order of the checks decides the answer. A hidden id gives nullopt even when nobody
        // is signed in; any other id without a user throws; with a user, an id that has no row for
        // that user gives nullopt.
        if (outbox.hiddenProjectIds(sql).contains(id)) {
            return std::nullopt;
        }
        if (!userId) {
            throw StateError(UserSession::noCurrentUserMessage);
        }
        return projects.readByIdForUser(sql, id, *userId);
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<ProjectProgressSnapshot> SessionProjectRepository::getProgress(QString projectId)
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [progress = progress_, projectId, userId](SqlConnection& sql) {
        return progress.readProjectProgress(sql, projectId, userId);
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<Project> SessionProjectRepository::create(ProjectFields fields)
{
    // Comes first, so dates in the wrong order are refused before the clock or the session is
    // asked and before a job is queued.
    checkDateOrder(fields.startDate, fields.targetDate);
    const Instant now = clock_.now();
    const QString userId = session_.requireCurrentUser().id;
    // The base sets no progress and withFields does not either, so the row is inserted with the
    // default value of Project.
    Project base;
    base.id = createScopedId(userId, QStringLiteral("local-project"), now);
    base.userId = userId;
    base.createdAt = now;
    // Built outside the job because nothing stored is needed for it. The job captures a copy, and
    // this object is what the caller gets back.
    const Project project = withFields(std::move(base), fields, now);

    auto write = [projects = projects_, outbox = outbox_, project](SqlConnection& sql) {
        projects.insert(sql, project);
        return outbox.markLocalChange(sql, SyncOperation::create, project.id, SyncResourceType::project);
    };
    // The job returns only a receipt. If the write throws, the co_return below is not reached, so
    // a project is handed out only after it has been stored.
    co_await writeAndSync(database_, sync_, changes_, {projectDataKind}, std::move(write));
    co_return project;
}

QCoro::Task<Project> SessionProjectRepository::update(QString id, ProjectFields fields)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    auto write = [projects = projects_, outbox = outbox_, id, userId, fields, now](SqlConnection& sql) {
        // Loaded first, so a missing project is reported before wrong dates. The row also supplies
        // the progress, owner and creation time of the returned Project.
        Project stored =
            owned_planning_records::require(sql, projects, id, userId, owned_planning_records::projectMissing);
        checkDateOrder(fields.startDate, fields.targetDate);
        Project project = withFields(std::move(stored), fields, now);
        // Thrown before the outbox is marked, so no update is recorded for a row that has
        // disappeared.
        if (!projects.updateForUser(sql, project)) {
            throw StateError(projectGone);
        }
        // Must be taken before the project is moved into the pair, because it reads project.id.
        const LocalChangeReceipt receipt =
            outbox.markLocalChange(sql, SyncOperation::update, project.id, SyncResourceType::project);
        return std::pair{std::move(project), receipt};
    };
    co_return co_await writeAndSync(database_, sync_, changes_, {projectDataKind}, std::move(write));
}

QCoro::Task<> SessionProjectRepository::remove(QString id)
{
    const QString userId = session_.requireCurrentUser().id;
    auto write = [projects = projects_, outbox = outbox_, id, userId](SqlConnection& sql) -> LocalChangeReceipt {
        // The form of the id alone tells the two kinds apart: a version 7 UUID is a cloud project,
        // anything else is local.
        const bool cloud = isUuidV7(id);
        // The cloud path only marks the outbox and writes no project row, so a missing project has
        // to be noticed here. The local path learns it from the result of deleteForUser.
        if (cloud && !projects.readByIdForUser(sql, id, userId)) {
            throw StateError(projectGone);
        }
        // Checked for both kinds, before either path changes anything.
        if (hasVisibleMilestones(sql, outbox, id, userId)) {
            throw StateError(projectHasMilestones);
        }
        // A cloud project stays as a hidden tombstone until the sync engine has deleted it remotely.
        if (cloud) {
            return outbox.markLocalChange(sql, SyncOperation::remove, id, SyncResourceType::project);
        }
        if (!projects.deleteForUser(sql, id, userId)) {
            throw StateError(projectGone);
        }
        // An empty receipt, since a local project's delete makes no outbox entry.
        return {};
    };
    // A local project's delete unlinks its tasks and content items.
    const DataKinds unlinked{projectDataKind, taskDataKind, contentDataKind};
    // The same three kinds are announced for a cloud project, although its row stays for now.
    co_await writeAndSync(database_, sync_, changes_, unlinked, std::move(write));
}
