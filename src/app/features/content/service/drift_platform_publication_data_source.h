#pragma once

#include "features/content/model/platform_publication.h"

#include <QList>
#include <QString>

#include <optional>

class SqlConnection;

// The only code that touches "platform_publications": maps rows to PlatformPublication and back,
// every statement scoped by the owner's user id that the caller passes. Runs inside a database job
// on the connection it is handed, so it joins that job's transaction. Stateless; the content data
// source carries it.
//
// An unknown stored platform or status reads as douyin or planned. An update never writes the id,
// owner, content item or creation time. Rows whose delete waits for the cloud are read like any
// other: hiding them is the caller's business. Database failures propagate unchanged; a second
// publication of one item and platform fails on the table's unique key.
class DriftPlatformPublicationDataSource {
public:
    std::optional<PlatformPublication> readPublicationByIdForUser(SqlConnection& sql, const QString& id,
                                                                  const QString& userId) const;
    // The item's publications, oldest first.
    QList<PlatformPublication> readForContent(SqlConnection& sql, const QString& contentId,
                                              const QString& userId) const;
    // Every publication of the user, oldest first: one statement for a whole list of items.
    QList<PlatformPublication> readPublicationsForUser(SqlConnection& sql, const QString& userId) const;
    // Writes every column; an existing id fails with the database's constraint error.
    void insertPublication(SqlConnection& sql, const PlatformPublication& publication) const;
    // True when exactly one row of this id and owner matched, even if nothing changed.
    bool updatePublicationForUser(SqlConnection& sql, const PlatformPublication& publication) const;
    // True when exactly one row was deleted.
    bool deletePublicationForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
};
