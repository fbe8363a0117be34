/*
 * Collects the platform of each publication, repeats included, and leaves it to inCanonicalOrder
 * to drop those and sort.
 */
#include "features/content/model/content_item.h"

QList<ContentPlatform> ContentItem::displayPlatforms() const
{
    if (publications.isEmpty()) {
        return {platform};
    }
    QList<ContentPlatform> platforms;
    for (const PlatformPublication& publication : publications) {
        platforms << publication.platform;
    }
    return inCanonicalOrder(platforms);
}
