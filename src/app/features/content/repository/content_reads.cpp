/*
 * Reads publications and items for display by taking the stored rows and dropping those the outbox
 * lists as hidden. A single item gets its publications through a read of its own, while a list
 * gets them from one read of all the user's publications, matched up in memory.
 */
#include "features/content/repository/content_reads.h"

#include "features/planning/repository/planning_input.h"

#include <QHash>

namespace content_reads {

QList<PlatformPublication> visiblePublications(SqlConnection& sql, const DriftContentDataSource& contents,
                                               const SyncOutbox& outbox, const QString& contentId,
                                               const QString& userId)
{
    return planning_input::withoutHidden(contents.readForContent(sql, contentId, userId),
                                         outbox.hiddenPublicationIds(sql));
}

ContentItem withVisiblePublications(SqlConnection& sql, const DriftContentDataSource& contents,
                                    const SyncOutbox& outbox, ContentItem item)
{
    item.publications = visiblePublications(sql, contents, outbox, item.id, item.userId);
    return item;
}

QList<ContentItem> visibleItems(SqlConnection& sql, const DriftContentDataSource& contents, const SyncOutbox& outbox,
                                const QString& userId, QList<ContentItem> items)
{
    // Publications of an item dropped here are still read and grouped below, but no remaining item
    // asks for them.
    items = planning_input::withoutHidden(std::move(items), outbox.hiddenContentIds(sql));
    // One hidden set and one publication read for the whole list, grouped by item in their order.
    QHash<QString, QList<PlatformPublication>> publicationsByItem;
    for (PlatformPublication& publication : planning_input::withoutHidden(
             contents.readPublicationsForUser(sql, userId), outbox.hiddenPublicationIds(sql))) {
        publicationsByItem[publication.contentId] << std::move(publication);
    }
    for (ContentItem& item : items) {
        // An item without visible publications gets an empty list, and whatever the passed item
        // carried before is replaced.
        item.publications = publicationsByItem.value(item.id);
    }
    return items;
}

} // namespace content_reads
