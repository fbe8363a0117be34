#pragma once

#include "features/ai/model/ai_provider_config.h"
#include "features/content/model/content_draft.h"

#include <QList>
#include <QString>

#include <optional>

// The provider a revision asks, among the usable ones: the one the page chose when it is usable,
// else the one that made the draft (its origin names it as "provider/model"), else the first.
// None only when no provider is usable. A reopened page has chosen none, and the user's default
// may be another provider or none at all, so leaving the choice to the default would switch
// providers silently or fail while one is usable.
std::optional<QString> revisionProviderId(const QList<AiProviderConfig>& usable, const ContentDraft& current,
                                          const std::optional<QString>& chosen);
