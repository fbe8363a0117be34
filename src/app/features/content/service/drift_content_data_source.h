#pragma once

#include "features/content/model/content_item.h"

#include <QString>

#include <optional>

class SqlConnection;

// Reads "content_items", every statement scoped by the owner's user id that the caller passes.
// Runs inside a database job on the connection it is handed. Stateless. An unknown stored type,
// stage or platform reads as the enumeration's fallback; topics that are not a JSON array of
// strings read as fewer or no topics. Database failures propagate unchanged.
class DriftContentDataSource {
public:
    // The item of this id and owner, without its publications; pending cloud deletions are not
    // consulted.
    std::optional<ContentItem> readByIdForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
};
