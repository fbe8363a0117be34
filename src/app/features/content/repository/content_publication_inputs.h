#pragma once

#include "features/content/model/platform_publication_input.h"

#include <QList>

// The check and clean-up of the publications the detail page saves.
namespace content_publication_inputs {

// The inputs in their order with their texts trimmed (empty ones as none). Fails with an
// ArgumentError for an empty list ("publications", "At least one platform is required.") or for a
// platform that occurred earlier in it ("Each platform can only be selected once.").
QList<PlatformPublicationInput> normalized(const QList<PlatformPublicationInput>& inputs);

} // namespace content_publication_inputs
