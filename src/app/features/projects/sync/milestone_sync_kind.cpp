/*
 * Describes to the sync engine how milestones are pushed and pulled. For a push, milestoneRow
 * reads the stored milestone and prepares its request bodies along with its link to the project.
 * For a pull, applyPulledMilestone waits for the project to exist locally, then writes or removes
 * the row and touches the project. milestoneSyncKind ties these functions to the remote calls.
 */
#include "features/projects/sync/project_sync_kinds.h"

#include "core/database/tables/milestones.h"
#include "core/utils/json_fields.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/projects/sync/project_remote_data_source.h"
#include "features/projects/sync/project_remote_mapper.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/pulled_page.h"
#include "features/sync/service/sync_kind_builders.h"
#include "features/sync/service/sync_kind_keys.h"

namespace {

std::optional<PushRow> milestoneRow(SqlConnection& sql, const QString& id, const QString& userId,
                                    std::optional<qint64> version)
{
    return pushRowOf(DriftMilestoneDataSource().readByIdForUser(sql, id, userId), [&](const Milestone& milestone) {
        // The project appears three times: as the parent in the create request, as a record this
        // one depends on, and as the record touched by the push. The version goes into the patch
        // body only.
        return PushRow{.createBody = milestoneCreateBody(milestone),
                       .patchBody = patchBodyOf(milestone, version, milestonePatchBody),
                       .createParentId = milestone.projectId,
                       .parents = {{SyncKindKeys::project, milestone.projectId}},
                       .touches = SyncRecordRef{SyncKindKeys::project, milestone.projectId}};
    });
}

PullOutcome applyPulledMilestone(PulledPage& page, const PulledChange& change)
{
    // A change without a project id cannot be placed under a project, so it is reported as handled
    // and nothing is stored.
    const std::optional<QString> projectId = json::stringAt(change.resource, "projectId");
    if (!projectId) {
        return PullOutcome::handled;
    }
    // A delete passes without the project, since removing a row needs no parent. For other changes
    // with the project absent, the answer is notYet, or handled once the change is overdue.
    if (!change.deleted && !page.has(SyncKindKeys::project, *projectId)) {
        // A milestone cannot exist without its project: an overdue one is dropped.
        return change.overdue ? PullOutcome::handled : PullOutcome::notYet;
    }
    SqlConnection& sql = page.sql();
    const QString& userId = page.userId();
    const DriftMilestoneDataSource milestones;
    // Looked up before page.apply because the write below must choose between update and insert:
    // an insert with an existing id would fail on the constraint.
    const bool exists = milestones.readByIdForUser(sql, change.id, userId).has_value();
    // The JSON is turned into a Milestone only inside the write callback, so the remove callback
    // needs no more than the id.
    page.apply(SyncKindKeys::milestone, change.id, change.resource, change.deleted,
               {.write =
                    [&] {
                        const Milestone milestone = milestoneFromJson(change.resource, userId);
                        // Both branches of the conditional must have the same type. The insert
                        // returns void, so the bool of the update is cast away.
                        exists ? void(milestones.updateForUser(sql, milestone)) : milestones.insert(sql, milestone);
                    },
                .remove = [&] { milestones.deleteForUser(sql, change.id, userId); }});
    page.touch(SyncKindKeys::project, projectId);
    return PullOutcome::handled;
}

} // namespace

std::shared_ptr<const SyncKind> milestoneSyncKind(ProjectRemoteDataSource& remote)
{
    using Remote = ProjectRemoteDataSource;
    // ProjectRemoteDataSource is abstract and cannot be held by value, so the kind works on the
    // caller's object, which has to outlive it.
    auto kind = syncKindOf<MilestonesTable>(SyncKindKeys::milestone, {.write = 3, .remove = 1}, {milestoneDataKind},
                                            &DriftMilestoneDataSource::deleteForUser, remote, &Remote::patchMilestone,
                                            &Remote::deleteMilestone);
    kind->readRow = milestoneRow;
    // Milestones are created under a project's path; the project id for it is the createParentId
    // that milestoneRow fills in.
    kind->create = createUnderParent(remote, &Remote::createMilestone);
    kind->isStored = storedBy(&DriftMilestoneDataSource::readByIdForUser);
    kind->applyPulled = applyPulledMilestone;
    return kind;
}
