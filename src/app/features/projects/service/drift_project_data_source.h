#pragma once

#include "features/projects/model/project.h"

#include <QList>
#include <QString>

#include <optional>

class SqlConnection;

// The only code besides the progress service that touches "projects": maps rows to Project and
// back. Every statement is scoped by the owner's user id, which the caller passes; it never asks
// who is signed in. Runs inside a database job on the connection it is handed, so it takes part in
// whatever transaction that job holds. Stateless: any number may exist.
//
// Reading is tolerant: an unknown status reads as active, a progress outside 0..100 is clamped
// (the row is not rewritten), and tags that are not a JSON array of strings read as fewer or no
// tags. An update never writes the progress column, which belongs to the progress service, nor the
// id, owner or creation time. Database failures propagate unchanged; a project that still has
// milestones cannot be deleted (the schema refuses).
class DriftProjectDataSource {
public:
    // The user's projects, most recently updated first.
    QList<Project> readForUser(SqlConnection& sql, const QString& userId) const;
    std::optional<Project> readByIdForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
    // Writes every column; an existing id fails with the database's constraint error.
    void insert(SqlConnection& sql, const Project& project) const;
    // True when exactly one row of this id and owner matched, even if nothing changed.
    bool updateForUser(SqlConnection& sql, const Project& project) const;
    // True when exactly one row was deleted.
    bool deleteForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
};
