#pragma once

#include "features/content/model/content_item.h"
#include "features/content/service/drift_content_source_data_source.h"
#include "features/content/service/drift_platform_publication_data_source.h"

#include <QList>
#include <QString>

#include <optional>

class SqlConnection;

// The only code that touches "content_items": maps rows to ContentItem and back, every statement
// scoped by the owner's user id that the caller passes. With the publication and content-source
// operations it carries, it is the one object through which a consumer reaches the content tables.
// Runs inside a database job on the connection it is handed, so it joins that job's transaction.
// Stateless.
//
// An unknown stored type, stage or platform reads as the enumeration's fallback; topics that are
// not a JSON array of strings read as fewer or no topics. A value read here has no publications.
// An update writes every column but the id, owner and creation time (a none clears its column).
// Deleting an item deletes its publications and origin record and clears the links of tasks, inbox
// items and conversion sessions to it (the schema does it). Database failures propagate unchanged.
class DriftContentDataSource : public DriftPlatformPublicationDataSource, public DriftContentSourceDataSource {
public:
    // The user's items, most recently updated first, without their publications.
    QList<ContentItem> readForUser(SqlConnection& sql, const QString& userId) const;
    // The items of the user's project, most recently updated first, without their publications.
    QList<ContentItem> readForProject(SqlConnection& sql, const QString& projectId, const QString& userId) const;
    // The item of this id and owner, without its publications; pending cloud deletions are not
    // consulted.
    std::optional<ContentItem> readByIdForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
    // Writes every column; an existing id fails with the database's constraint error.
    void insert(SqlConnection& sql, const ContentItem& item) const;
    // True when exactly one row of this id and owner matched, even if nothing changed.
    bool updateForUser(SqlConnection& sql, const ContentItem& item) const;
    // True when exactly one row was deleted.
    bool deleteForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
};
