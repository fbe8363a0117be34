/*
 * Checks the detail page's publication inputs and trims their texts, giving a list in which each
 * platform occurs once, which content_publication_writes::applyInputs relies on.
 */
#include "features/content/repository/content_publication_inputs.h"

#include "core/utils/errors.h"
#include "features/planning/repository/planning_input.h"

#include <QVariantList>

namespace content_publication_inputs {

QList<PlatformPublicationInput> normalized(const QList<PlatformPublicationInput>& inputs)
{
    if (inputs.isEmpty()) {
        throw ArgumentError(QStringLiteral("publications"), QStringLiteral("At least one platform is required."),
                            QVariantList());
    }
    QList<PlatformPublicationInput> cleaned;
    QList<ContentPlatform> seen;
    // Taken by value because the texts are rewritten; the caller's list stays unchanged.
    for (PlatformPublicationInput input : inputs) {
        if (seen.contains(input.platform)) {
            throw ArgumentError(QString(), QStringLiteral("Each platform can only be selected once."));
        }
        seen << input.platform;
        // An empty text becomes none, so a cleared field compares equal to a stored publication
        // that never had one.
        input.originalUrl = planning_input::optionalText(input.originalUrl);
        input.platformPostId = planning_input::optionalText(input.platformPostId);
        cleaned << input;
    }
    return cleaned;
}

} // namespace content_publication_inputs
