/*
 * Settles which provider revises a draft by trying the candidates in order, so an id it returns
 * belongs to a usable provider.
 */
#include "features/inbox/conversion/provider/conversion_provider_choice.h"

#include <algorithm>

namespace {

// How the AI creation names a draft's maker in its origin.
QString makerName(const AiProviderConfig& config)
{
    return config.providerName + QLatin1Char('/') + config.model;
}

} // namespace

std::optional<QString> revisionProviderId(const QList<AiProviderConfig>& usable, const ContentDraft& current,
                                          const std::optional<QString>& chosen)
{
    if (usable.isEmpty()) {
        return std::nullopt;
    }
    if (chosen && std::ranges::any_of(usable, [&](const AiProviderConfig& config) { return config.id == *chosen; })) {
        return chosen;
    }
    // Name and model must both match: for the maker "X/m2" and the usable "X/m1" and "X/m2", the
    // second wins. A draft without a source name matches none.
    const std::optional<QString>& maker = current.origin.sourceName;
    const auto made = std::ranges::find_if(usable, [&](const AiProviderConfig& config) {
        return maker && makerName(config) == *maker;
    });
    return made != usable.end() ? made->id : usable.constFirst().id;
}
