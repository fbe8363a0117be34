#pragma once

#include "features/ai/model/ai_provider_config.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The signed-in user's AI provider configurations, kept on this device only: nothing here is
// recorded for sync, and API keys never pass through it. Every operation fails with
// StateError(UserSession::noCurrentUserMessage) before touching anything when nobody is signed
// in. After every write at most one configuration of the user is the default for content, and the
// default is always enabled; a failed write changes nothing.
class AiProviderConfigRepository {
public:
    virtual ~AiProviderConfigRepository() = default;

    // The default first, then by name.
    [[nodiscard]] virtual QCoro::Task<QList<AiProviderConfig>> getAll() = 0;
    // None when the configuration is not the user's.
    [[nodiscard]] virtual QCoro::Task<std::optional<AiProviderConfig>> getById(QString id) = 0;
    // The enabled default, or none.
    [[nodiscard]] virtual QCoro::Task<std::optional<AiProviderConfig>> getDefaultForContent() = 0;
    // Stores the normalised draft as a new configuration (see ai_provider_draft::normalized for its
    // refusals); a new default takes the flag from the previous one.
    [[nodiscard]] virtual QCoro::Task<AiProviderConfig> create(AiProviderDraft draft) = 0;
    // StateError "AI Provider config not found." for an id that is not the user's, checked before
    // the draft; otherwise as `create`, keeping the id and creation time.
    [[nodiscard]] virtual QCoro::Task<AiProviderConfig> update(QString id, AiProviderDraft draft) = 0;
    // StateError "AI Provider config not found." for an id that is not the user's. The API key is
    // left to its owner.
    [[nodiscard]] virtual QCoro::Task<> remove(QString id) = 0;
    // Makes the configuration the only default. StateError "AI Provider config not found." for an
    // id that is not the user's, "Disabled provider cannot be the default." for a disabled one.
    [[nodiscard]] virtual QCoro::Task<AiProviderConfig> setDefaultForContent(QString id) = 0;
};
