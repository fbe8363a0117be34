/*
 * Works out a project's progress from its rows. Both public methods load the project, its
 * milestones and its tasks with readInputs, then let countTasks produce the counts and milestone
 * results. They part at the end: one computes the progress and stores a changed value, the other
 * reports the value in the row, which can lag behind the fresh counts until a recalculation runs.
 * All access goes through the caller's connection.
 */
#include "features/planning/service/drift_project_progress_service.h"

#include "core/database/tables/milestones.h"
#include "core/database/tables/projects.h"
#include "core/database/tables/tasks.h"
#include "core/database/user_rows.h"
#include "core/utils/errors.h"

#include <QHash>

#include <algorithm>

namespace {

// The rows one calculation needs; the stored progress exactly as stored.
struct ProgressInputs {
    qint64 storedProgress = 0;
    std::vector<MilestoneRecord> milestones;
    std::vector<TaskRecord> tasks;
};

ProgressInputs readInputs(SqlConnection& sql, const QString& projectId, const QString& userId)
{
    const auto project = sql.selectFirst<ProjectsTable>(user_rows::byIdAndUser, projectId, userId);
    if (!project) {
        throw StateError(QStringLiteral("Project does not exist for this user."));
    }
    constexpr std::string_view ofProject = "WHERE project_id = ? AND user_id = ?";
    return {project->progress, sql.select<MilestonesTable>(ofProject, projectId, userId),
            sql.select<TasksTable>(ofProject, projectId, userId)};
}

// Whole percent, rounded down; 0 of nothing is 0.
int percent(qint64 part, qint64 whole)
{
    // Multiplying first keeps the fraction: 2 of 3 gives 200 / 3 = 66, while dividing first would
    // give 0.
    return whole == 0 ? 0 : int(part * 100 / whole);
}

// Every milestone's result, in read order. Only the project's own tasks were read, so a task
// linked to the milestone from another project is not counted.
ProjectProgressSnapshot countTasks(const ProgressInputs& inputs)
{
    ProjectProgressSnapshot snapshot;
    QHash<QString, MilestoneProgressResult> byMilestone;
    for (const TaskRecord& task : inputs.tasks) {
        ++snapshot.totalTasks;
        snapshot.completedTasks += task.isCompleted ? 1 : 0;
        if (task.milestoneId) {
            // The first task of a milestone creates its entry with zero counts. Tasks without a
            // milestone have already been added to the project's totals above.
            MilestoneProgressResult& result = byMilestone[*task.milestoneId];
            ++result.totalTasks;
            result.completedTasks += task.isCompleted ? 1 : 0;
        }
    }
    snapshot.hasMilestones = !inputs.milestones.empty();
    for (const MilestoneRecord& milestone : inputs.milestones) {
        // A milestone without tasks has no entry and gets a zeroed result, so it still appears in
        // the list. Entries for ids that are not among the milestones read are ignored here,
        // though their tasks remain in the totals.
        MilestoneProgressResult result = byMilestone.value(milestone.id);
        result.progress = percent(result.completedTasks, result.totalTasks);
        snapshot.milestoneResults.append({milestone.id, result});
    }
    return snapshot;
}

qint64 computedProgress(const ProgressInputs& inputs, const ProjectProgressSnapshot& counts)
{
    if (counts.milestoneResults.isEmpty()) {
        // Returning the stored value makes the caller's comparison come out equal, so nothing is
        // written.
        return counts.totalTasks == 0 ? inputs.storedProgress : percent(counts.completedTasks, counts.totalTasks);
    }
    qint64 sum = 0;
    for (const auto& [id, result] : counts.milestoneResults) {
        sum += result.progress;
    }
    // Milestones weigh the same whatever their size: 1 of 1 and 0 of 9 give (100 + 0) / 2 = 50,
    // although one task in ten is done. The divisor cannot be zero, because an empty list returned
    // earlier.
    return sum / counts.milestoneResults.size();
}

// What a snapshot reports: a project's progress is 0 to 100 even when its row holds more or less.
int reported(qint64 progress)
{
    return int(std::clamp<qint64>(progress, 0, 100));
}

} // namespace

ProjectProgressSnapshot DriftProjectProgressService::recalculateProject(SqlConnection& sql, const QString& projectId,
                                                                        const QString& userId) const
{
    const ProgressInputs inputs = readInputs(sql, projectId, userId);
    ProjectProgressSnapshot snapshot = countTasks(inputs);
    const qint64 progress = computedProgress(inputs, snapshot);
    // Compares the values before clamping. A stored 120 is replaced by 50 when 1 of 2 tasks is
    // done and there are no milestones; with nothing to count it stays 120 in the row and is only
    // reported as 100.
    if (progress != inputs.storedProgress) {
        ProjectsCompanion change;
        change.progress = progress;
        user_rows::update(sql, change, projectId, userId);
    }
    snapshot.progress = reported(progress);
    return snapshot;
}

ProjectProgressSnapshot DriftProjectProgressService::readProjectProgress(SqlConnection& sql, const QString& projectId,
                                                                         const QString& userId) const
{
    const ProgressInputs inputs = readInputs(sql, projectId, userId);
    ProjectProgressSnapshot snapshot = countTasks(inputs);
    // Does not use computedProgress, so a row holding 40 reports 40 even if every task counted
    // above is completed.
    snapshot.progress = reported(inputs.storedProgress);
    return snapshot;
}
