/*
 * Reads and changes the signed-in user's milestones in the local database. Each operation ends in
 * one database job, which captures copies of its collaborators and arguments and so never reaches
 * back into the repository. A write job first settles the Milestone, from a stored row or a fresh
 * one, and a create or update overlays the normalised user fields and stores it. The project's
 * progress and the outbox entry follow, and the resulting receipt goes to writeAndSync. Reads drop
 * the milestones that the outbox lists as hidden.
 */
#include "features/projects/repository/session_milestone_repository.h"

#include "core/database/app_database.h"
#include "core/id/uuid_v7.h"
#include "core/platform/clock.h"
#include "core/utils/errors.h"
#include "features/auth/provider/user_session.h"
#include "features/planning/repository/owned_planning_records.h"
#include "features/planning/repository/planning_delete.h"
#include "features/planning/repository/planning_input.h"
#include "features/planning/service/project_progress_service.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/sync/service/synced_write.h"
#include "features/tasks/model/task_data_kind.h"

#include <QSet>

#include <utility>

using namespace planning_input;

namespace {

// A milestone change recalculates its project's progress.
const DataKinds changedByMilestones{milestoneDataKind, projectDataKind};

// For a row that was found at the start of the job but not matched by the write itself. The first
// lookup has its own message, milestoneMissing.
const QString milestoneGone = QStringLiteral("Milestone no longer exists.");

// Update and remove both start here, so an id is looked up together with its owner before anything
// is changed.
Milestone requireOwnedMilestone(SqlConnection& sql, const QString& id, const QString& userId)
{
    return owned_planning_records::require(sql, DriftMilestoneDataSource(), id, userId,
                                           owned_planning_records::milestoneMissing);
}

// `base` with the user's fields, normalised, and `updatedAt`; id, owner, project and creation time
// stay those of `base`.
Milestone withFields(Milestone base, const MilestoneFields& fields, Instant updatedAt)
{
    // The checks in this function run inside the write job but ahead of its insert or update, so
    // if one throws, no row has been written yet.
    base.title =
        requiredText(fields.title, QStringLiteral("title"), QStringLiteral("Milestone title cannot be empty"));
    base.description = optionalText(fields.description);
    base.status = fields.status;
    base.targetDate = fields.targetDate;
    base.sortOrder = checkedSortOrder(fields.sortOrder);
    base.updatedAt = updatedAt;
    return base;
}

// The rest of a change once the milestone's row is written: its project's progress, then the
// outbox entry.
std::pair<Milestone, LocalChangeReceipt> recalculateAndRecord(SqlConnection& sql,
                                                              const ProjectProgressService& progress,
                                                              const SyncOutbox& outbox, Milestone milestone,
                                                              SyncOperation operation)
{
    // Uses the job's own connection and therefore sees the row just written. Run any earlier, it
    // would derive the progress from the old milestones.
    progress.recalculateProject(sql, milestone.projectId, milestone.userId);
    const LocalChangeReceipt receipt =
        outbox.markLocalChange(sql, operation, milestone.id, SyncResourceType::milestone);
    // The move comes last because the calls above still read the milestone's ids.
    return {std::move(milestone), receipt};
}

} // namespace

QCoro::Task<QList<Milestone>> SessionMilestoneRepository::getForProject(QString projectId)
{
    // One project is treated as a list of one, so the ownership check and the hiding of milestones
    // exist in one place.
    return getForProjects({std::move(projectId)});
}

QCoro::Task<QList<Milestone>> SessionMilestoneRepository::getForProjects(QList<QString> projectIds)
{
    // Taken before the job is queued: the job then works for the user who made the call, even if
    // the session changes while it waits.
    const QString userId = session_.requireCurrentUser().id;
    auto read = [milestones = milestones_, outbox = outbox_, projectIds, userId](SqlConnection& sql) {
        // Read once and used for every project in the list.
        const QSet<QString> hidden = outbox.hiddenMilestoneIds(sql);
        QList<Milestone> found;
        for (const QString& projectId : projectIds) {
            // One project that fails this check fails the whole call, so a caller never gets a
            // partial list. An empty list of ids skips the loop and gives an empty result.
            owned_planning_records::requireProject(sql, projectId, userId);
            // Results follow the order of the ids: for A, B come all of A's milestones, then all
            // of B's. An id given twice adds its milestones twice.
            found << withoutHidden(milestones.readForProject(sql, projectId, userId), hidden);
        }
        return found;
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<Milestone> SessionMilestoneRepository::create(QString projectId, MilestoneFields fields)
{
    const QString userId = session_.requireCurrentUser().id;
    // One instant serves the id, createdAt and updatedAt, so a new milestone has equal creation
    // and update times.
    const Instant now = clock_.now();
    auto write = [milestones = milestones_, progress = progress_, outbox = outbox_, projectId, fields, userId,
                  now](SqlConnection& sql) {
        // Has to pass before the insert, so that no milestone is stored under a project that is
        // not this user's.
        owned_planning_records::requireProject(sql, projectId, userId);
        Milestone base;
        base.id = createScopedId(userId, QStringLiteral("local-milestone"), now);
        base.userId = userId;
        base.projectId = projectId;
        base.createdAt = now;
        Milestone milestone = withFields(std::move(base), fields, now);
        milestones.insert(sql, milestone);
        return recalculateAndRecord(sql, progress, outbox, std::move(milestone), SyncOperation::create);
    };
    co_return co_await writeAndSync(database_, sync_, changes_, changedByMilestones, std::move(write));
}

QCoro::Task<Milestone> SessionMilestoneRepository::update(QString id, MilestoneFields fields)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    auto write = [milestones = milestones_, progress = progress_, outbox = outbox_, id, fields, userId,
                  now](SqlConnection& sql) {
        // The stored row supplies the project id, which withFields leaves alone, so the
        // recalculation below concerns the project the milestone already belongs to.
        Milestone milestone = withFields(requireOwnedMilestone(sql, id, userId), fields, now);
        // Throwing here skips both the recalculation and the outbox, so no change is recorded for
        // a row that was not written.
        if (!milestones.updateForUser(sql, milestone)) {
            throw StateError(milestoneGone);
        }
        return recalculateAndRecord(sql, progress, outbox, std::move(milestone), SyncOperation::update);
    };
    co_return co_await writeAndSync(database_, sync_, changes_, changedByMilestones, std::move(write));
}

QCoro::Task<> SessionMilestoneRepository::remove(QString id)
{
    const QString userId = session_.requireCurrentUser().id;
    auto write = [milestones = milestones_, progress = progress_, outbox = outbox_, id,
                  userId](SqlConnection& sql) -> LocalChangeReceipt {
        // Read before the delete because the project id is still needed for the progress, and a
        // local milestone's row will be gone by then.
        const Milestone milestone = requireOwnedMilestone(sql, id, userId);
        return deleteOrTombstone(sql, milestones, progress, outbox,
                                 {SyncResourceType::milestone, id, userId, milestone.projectId, milestoneGone});
    };
    // A local milestone's delete unlinks its tasks.
    co_await writeAndSync(database_, sync_, changes_, changedByMilestones + DataKinds{taskDataKind}, std::move(write));
}
