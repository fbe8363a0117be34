#pragma once

#include "features/content/service/drift_content_data_source.h"
#include "features/sync/service/sync_outbox.h"

#include <QList>
#include <QSet>
#include <QString>

// What the content repository's jobs show of the tables: items and publications whose cloud delete
// waits for the push are left out, and every item comes with its visible publications, oldest
// first. Inside the caller's job.
namespace content_reads {

QList<PlatformPublication> visiblePublications(SqlConnection& sql, const DriftContentDataSource& contents,
                                               const SyncOutbox& outbox, const QString& contentId,
                                               const QString& userId);

// The item with its visible publications, whether or not the item itself waits for its delete.
ContentItem withVisiblePublications(SqlConnection& sql, const DriftContentDataSource& contents,
                                    const SyncOutbox& outbox, ContentItem item);

// The visible items among `items` (the user's), in their order, each with its visible publications.
QList<ContentItem> visibleItems(SqlConnection& sql, const DriftContentDataSource& contents, const SyncOutbox& outbox,
                                const QString& userId, QList<ContentItem> items);

} // namespace content_reads
