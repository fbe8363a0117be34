#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The progress of one milestone: the share of its tasks (of its own project) that are completed,
// in whole percent rounded down; 0 when it has no tasks.
struct MilestoneProgressResult {
    int progress = 0;
    int totalTasks = 0;
    int completedTasks = 0;

    bool operator==(const MilestoneProgressResult&) const = default;
};

// The outcome of one progress calculation of a project: its progress, whether it has milestones,
// its task counts (with and without a milestone alike) and each milestone's result, in the order
// in which the milestones were read.
struct ProjectProgressSnapshot {
    int progress = 0;
    bool hasMilestones = false;
    int totalTasks = 0;
    int completedTasks = 0;
    QList<std::pair<QString, MilestoneProgressResult>> milestoneResults;

    // No progress, no milestones, no tasks: what a page shows when it could not load one.
    static ProjectProgressSnapshot empty() { return {}; }

    // The result of the milestone with this id; none when the snapshot holds no such milestone.
    std::optional<MilestoneProgressResult> milestoneResult(const QString& milestoneId) const
    {
        for (const auto& [id, result] : milestoneResults) {
            if (id == milestoneId) {
                return result;
            }
        }
        return std::nullopt;
    }

    bool operator==(const ProjectProgressSnapshot&) const = default;
};
