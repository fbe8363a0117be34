/*
 * Derives an item's primary platform from its stored publications and gives the item back for
 * writing only when the platform differs.
 */
#include "features/content/service/content_platform_mirror_service.h"

#include "features/content/service/content_derived_field.h"

ContentItem ContentPlatformMirrorService::synchronize(SqlConnection& sql, const QString& contentId,
                                                      const QString& userId, Instant now) const
{
    return rewriteDerivedField(sql, contents_, contentId, userId, now,
                               [](ContentItem item, const QList<PlatformPublication>& publications) {
                                   QList<ContentPlatform> platforms;
                                   for (const PlatformPublication& publication : publications) {
                                       platforms << publication.platform;
                                   }
                                   // constFirst below needs a non-empty list, and the platform
                                   // field cannot be none, so an item without publications ends
                                   // the job with an exception.
                                   if (platforms.isEmpty()) {
                                       throw StateError(content_failures::publicationRequired);
                                   }
                                   // The order in which publications were created does not count.
                                   // If the canonical order puts A before B, publications read as
                                   // B, A still give A.
                                   const ContentPlatform primary = inCanonicalOrder(platforms).constFirst();
                                   if (primary == item.platform) {
                                       return std::optional<ContentItem>();
                                   }
                                   item.platform = primary;
                                   return std::optional(std::move(item));
                               });
}
