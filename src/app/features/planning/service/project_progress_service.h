#pragma once

#include "features/planning/model/project_progress.h"

#include <QString>

class SqlConnection;

// A project's progress, derived from its milestones and tasks and kept in the project's row so
// that lists show it without recomputing. Implementations hold no state, so callers keep them as
// values. Both operations are synchronous and run inside the caller's database job, on its
// connection: a recalculation inside a write job sees that job's rows and commits or rolls back
// with them. Both throw StateError("Project does not exist for this user.") when the project is not
// the user's, before computing or writing anything.
class ProjectProgressService {
public:
    virtual ~ProjectProgressService() = default;

    // Computes the progress and stores it when it differs from the stored value; writes nothing
    // else (no edit time, no sync record), so a progress change alone is never pushed.
    virtual ProjectProgressSnapshot recalculateProject(SqlConnection& sql, const QString& projectId,
                                                       const QString& userId) const = 0;

    // The stored progress with the milestone results and task counts computed now; writes nothing.
    virtual ProjectProgressSnapshot readProjectProgress(SqlConnection& sql, const QString& projectId,
                                                        const QString& userId) const = 0;
};
