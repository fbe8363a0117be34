#include "features/content/repository/content_reads.h"

#include "features/planning/repository/planning_input.h"

namespace content_reads {

namespace {

QList<PlatformPublication> publicationsWithout(SqlConnection& sql, const DriftContentDataSource& contents,
                                               const QSet<QString>& hidden, const QString& contentId,
                                               const QString& userId)
{
    return planning_input::withoutHidden(contents.readForContent(sql, contentId, userId), hidden);
}

} // namespace

QList<PlatformPublication> visiblePublications(SqlConnection& sql, const DriftContentDataSource& contents,
                                               const SyncOutbox& outbox, const QString& contentId,
                                               const QString& userId)
{
    return publicationsWithout(sql, contents, outbox.hiddenPublicationIds(sql), contentId, userId);
}

ContentItem withVisiblePublications(SqlConnection& sql, const DriftContentDataSource& contents,
                                    const SyncOutbox& outbox, ContentItem item)
{
    item.publications = visiblePublications(sql, contents, outbox, item.id, item.userId);
    return item;
}

QList<ContentItem> visibleItems(SqlConnection& sql, const DriftContentDataSource& contents, const SyncOutbox& outbox,
                                QList<ContentItem> items)
{
    items = planning_input::withoutHidden(std::move(items), outbox.hiddenContentIds(sql));
    // One hidden set for the whole list.
    const QSet<QString> hiddenPublications = outbox.hiddenPublicationIds(sql);
    for (ContentItem& item : items) {
        item.publications = publicationsWithout(sql, contents, hiddenPublications, item.id, item.userId);
    }
    return items;
}

} // namespace content_reads
