#pragma once

#include "features/projects/model/milestone.h"

#include <QList>
#include <QString>

#include <optional>

class SqlConnection;

// The only code besides the progress service that touches "milestones": maps rows to Milestone
// and back, every statement scoped by the owner's user id that the caller passes. Runs inside a
// database job on the connection it is handed, so it joins that job's transaction. Stateless.
//
// An unknown stored status reads as notStarted. An update never writes the id, owner, project or
// creation time: a milestone never moves to another project. Deleting a milestone clears the
// milestone link of its tasks (the schema does it). Database failures propagate unchanged.
class DriftMilestoneDataSource {
public:
    // The project's milestones by sort order, then creation time.
    QList<Milestone> readForProject(SqlConnection& sql, const QString& projectId, const QString& userId) const;
    std::optional<Milestone> readByIdForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
    // Writes every column; an existing id fails with the database's constraint error.
    void insert(SqlConnection& sql, const Milestone& milestone) const;
    // True when exactly one row of this id and owner matched, even if nothing changed.
    bool updateForUser(SqlConnection& sql, const Milestone& milestone) const;
    // True when exactly one row was deleted.
    bool deleteForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
};
