/*
 * Builds the chips of a content form by walking `allContentPlatforms`, so their order and number
 * stay the same whatever order or duplicates `chosen` holds.
 */
#include "features/content/presentation/platform_toggles.h"

#include <QVariantMap>

QVariantList platformToggles(const QList<ContentPlatform>& chosen)
{
    QVariantList toggles;
    for (const ContentPlatform platform : allContentPlatforms) {
        toggles.append(QVariantMap{{QStringLiteral("label"), labelOf(platform)},
                                   {QStringLiteral("value"), int(platform)},
                                   {QStringLiteral("selected"), chosen.contains(platform)}});
    }
    return toggles;
}
