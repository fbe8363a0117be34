#pragma once

#include "features/planning/service/project_progress_service.h"

// Reads the three planning tables directly (not through the data sources) and writes only the
// progress column of "projects". The rules, first match:
//   - no milestones and no tasks: the stored progress stays;
//   - no milestones: completed tasks of the project in whole percent, rounded down;
//   - milestones: the plain average of the milestones' results, rounded down; each milestone
//     counts its own project's tasks (none: 0), whatever its status or size, and tasks without a
//     milestone do not count.
// Holds no state: a value that jobs capture by copy, so the database thread never reaches an object
// the UI thread owns.
class DriftProjectProgressService final : public ProjectProgressService {
public:
    ProjectProgressSnapshot recalculateProject(SqlConnection& sql, const QString& projectId,
                                               const QString& userId) const override;
    ProjectProgressSnapshot readProjectProgress(SqlConnection& sql, const QString& projectId,
                                                const QString& userId) const override;
};
