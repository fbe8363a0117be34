#pragma once

#include "core/platform/channel_messenger.h"
#include "features/ai/ai_provider_config_fixture.h"
#include "features/ai/model/ai_provider_config.h"
#include "features/ai/service/ai_provider_secret_service.h"
#include "features/content/ai_creation/service/ai_content_creation_service.h"
#include "features/content/model/content_enums.h"
#include "features/integrations/service/secret_store.h"
#include "features/settings/repository/session_settings_repository.h"
#include "scripted_ai_provider.h"
#include "support/memory_secret_store.h"

#include <QList>
#include <QString>

// AI creation over the real configuration, settings and key stores of one signed-in user (the
// first), with a scripted model that answers `answer`.
struct AiCreationFixture : AiProviderConfigFixture {
    explicit AiCreationFixture(QString answer) : provider(std::move(answer)) {}

    // A configuration whose key, when stored, is "sk-<name>".
    AiProviderConfig addConfig(const QString& name, bool isDefault, bool withKey = true, bool enabled = true);
    void saveDefaults(QList<ContentPlatform> platforms, int durationSeconds);

    ChannelMessenger messenger;
    MemorySecretStore keychain{messenger};
    PlatformSecretStore store{messenger};
    SessionSettingsRepository settings{session, *database, clock};
    AiProviderSecretService secrets{session, store};
    ScriptedAiProvider provider;
    AiContentCreationService creation{{settings, repository, secrets, provider, clock}};
};
