/*
 * Turns projects into something the sync engine can push, pull and recompute. For a push, a stored
 * project becomes its request bodies and a flag that holds back its delete; for a pull, a change
 * is written or removed through the page's connection and the project is then marked for a new
 * progress value. The last function binds these steps, the table and the remote calls into one
 * kind object.
 */
#include "features/projects/sync/project_sync_kinds.h"

#include "core/database/tables/projects.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/planning/service/drift_project_progress_service.h"
#include "features/projects/sync/project_remote_data_source.h"
#include "features/projects/sync/project_remote_mapper.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/pulled_page.h"
#include "features/sync/service/sync_kind_builders.h"
#include "features/sync/service/sync_kind_keys.h"

namespace {

std::optional<PushRow> projectRow(SqlConnection& sql, const QString& id, const QString& userId,
                                  std::optional<qint64> version)
{
    // The lookup is limited to the user, so another user's project with this id is not turned into
    // a row.
    return pushRowOf(DriftProjectDataSource().readByIdForUser(sql, id, userId), [&](const Project& project) {
        return PushRow{.createBody = projectCreateBody(project),
                       .patchBody = patchBodyOf(project, version, projectPatchBody),
                       .deleteWaits = !DriftMilestoneDataSource().readForProject(sql, id, userId).isEmpty()};
    });
}

PullOutcome applyPulledProject(PulledPage& page, const PulledChange& change)
{
    SqlConnection& sql = page.sql();
    const QString& userId = page.userId();
    const DriftProjectDataSource projects;
    // Read before the page applies anything, because it decides between update and insert inside
    // the write step.
    const bool exists = projects.readByIdForUser(sql, change.id, userId).has_value();
    page.apply(SyncKindKeys::project, change.id, change.resource, change.deleted,
               {.write =
                    [&] {
                        // Mapping comes first and throws on a malformed resource, so neither
                        // update nor insert runs with half-read data.
                        const Project project = projectFromJson(change.resource, userId);
                        exists ? void(projects.updateForUser(sql, project)) : projects.insert(sql, project);
                    },
                .remove =
                    [&] {
                        // The schema keeps a project while milestones refer to it.
                        const DriftMilestoneDataSource milestones;
                        // Milestones go before the project, each with its sync record; otherwise
                        // the schema would refuse the project's delete.
                        for (const Milestone& milestone : milestones.readForProject(sql, change.id, userId)) {
                            milestones.deleteForUser(sql, milestone.id, userId);
                            page.forget(SyncKindKeys::milestone, milestone.id);
                        }
                        projects.deleteForUser(sql, change.id, userId);
                    }});
    if (!change.deleted) {
        // A pulled project arrives with progress 0, as the API carries none, so it is marked for
        // recomputation. A deleted one has nothing left to compute.
        page.touch(SyncKindKeys::project, change.id);
    }
    return PullOutcome::handled;
}

// Whether the recalculation changed the stored progress. The service throws for a project the
// user does not have before either stored value is read.
bool recomputeProgress(SqlConnection& sql, const QString& id, const QString& userId)
{
    const DriftProjectDataSource projects;
    // Taken before the recalculation, which replaces the stored value it is compared with.
    const std::optional<Project> before = projects.readByIdForUser(sql, id, userId);
    DriftProjectProgressService().recalculateProject(sql, id, userId);
    return projects.readByIdForUser(sql, id, userId)->progress != before->progress;
}

} // namespace

std::shared_ptr<const SyncKind> projectSyncKind(ProjectRemoteDataSource& remote)
{
    using Remote = ProjectRemoteDataSource;
    // Write rank 0 puts projects ahead of the records that refer to them, and remove rank 4 puts
    // their deletes behind.
    auto kind = syncKindOf<ProjectsTable>(SyncKindKeys::project, {.write = 0, .remove = 4}, {projectDataKind},
                                          &DriftProjectDataSource::deleteForUser, remote, &Remote::patchProject,
                                          &Remote::deleteProject);
    kind->readRow = projectRow;
    kind->create = createWith(remote, &Remote::createProject);
    kind->isStored = storedBy(&DriftProjectDataSource::readByIdForUser);
    kind->applyPulled = applyPulledProject;
    kind->recompute = recomputeProgress;
    return kind;
}
