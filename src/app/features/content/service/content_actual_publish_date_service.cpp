/*
 * Derives an item's publish date from its stored publications. The shared frame reads and writes;
 * the lambda here only decides whether the item changes.
 */
#include "features/content/service/content_actual_publish_date_service.h"

#include "features/content/service/content_derived_field.h"

namespace {

// The earliest actual time; on a tie the first read wins.
std::optional<Instant> earliestActualTime(const QList<PlatformPublication>& publications)
{
    std::optional<Instant> earliest;
    for (const PlatformPublication& publication : publications) {
        // Publications without an actual time are skipped. With the times none, 10:00 and 09:00
        // the result goes from none to 10:00 to 09:00.
        if (publication.actualPublishTime && (!earliest || *publication.actualPublishTime < *earliest)) {
            earliest = publication.actualPublishTime;
        }
    }
    return earliest;
}

} // namespace

ContentItem ContentActualPublishDateService::synchronize(SqlConnection& sql, const QString& contentId,
                                                         const QString& userId, Instant now) const
{
    return rewriteDerivedField(sql, contents_, contentId, userId, now,
                               [](ContentItem item, const QList<PlatformPublication>& publications) {
                                   const std::optional<Instant> earliest = earliestActualTime(publications);
                                   // Two nones are equal, so an item that was never published is
                                   // not rewritten and keeps its updatedAt. A none against a
                                   // stored date clears that date.
                                   if (earliest == item.publishedAt) {
                                       return std::optional<ContentItem>();
                                   }
                                   item.publishedAt = earliest;
                                   return std::optional(std::move(item));
                               });
}
