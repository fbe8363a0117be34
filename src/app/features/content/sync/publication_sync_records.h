#pragma once

#include "core/utils/instant.h"
#include "core/utils/json.h"
#include "features/content/model/platform_publication.h"

#include <QList>
#include <QString>

class SqlConnection;
class SyncMetadataStore;

// The sync records of a content item's publications, which travel inside the item's own writes
// while the item waits for its first create. Both run inside a database job of the push.

// The item's publications but those whose delete waits for the push.
QList<PlatformPublication> visiblePublications(SqlConnection& sql, const SyncMetadataStore& store, const QString& id,
                                               const QString& userId);

// After an accepted write of the item: the answer names the publications the server now holds for
// it, and each one not waiting for a push of its own is synced at its version there. Publications
// without a record of their own travelled inside the item's first create; one changed or added here
// while that create was out (its change went onto the item's record) is not in the answer as it is
// now, so it waits for its own update or create instead. The local rows are not touched.
void syncPublicationsOf(SqlConnection& sql, const SyncMetadataStore& store, const QString& id, const QString& userId,
                        const Json& answer, Instant now);
