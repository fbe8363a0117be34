#pragma once

#include "ai_provider_config_fixture.h"
#include "core/platform/channel_messenger.h"
#include "features/ai/provider/ai_provider_settings_view_model.h"
#include "features/ai/service/ai_content_provider.h"
#include "features/ai/service/ai_provider_secret_service.h"
#include "features/integrations/service/secret_store.h"
#include "support/memory_secret_store.h"

#include <QList>
#include <QString>

#include <optional>

// A chat client that answers every connection test with `answer` and records the keys it was given;
// it never touches the network.
class RecordingConnectionProvider final : public AiContentProvider {
public:
    QCoro::Task<AiContentGenerationResult> generate(QString, AiProviderConfig, QList<AiProviderMessage>) override;
    QCoro::Task<AiConnectionTestResult> testConnection(QString apiKey, AiProviderConfig config) override;

    AiConnectionTestResult answer{true, std::nullopt, QStringLiteral("连接成功")};
    QList<QString> testedKeys;
};

// The settings view model over the real repository and secret service, whose keychain is in
// memory; the first user is signed in and the first load has ended.
struct AiProviderSettingsFixture : AiProviderConfigFixture {
    AiProviderSettingsFixture();

    // Creates a configuration straight through the repository, with a key when one is given.
    AiProviderConfig addConfig(const QString& name, bool isDefault = false, std::optional<QString> key = std::nullopt);
    std::optional<QString> storedKey(const QString& configId, const QString& user = userId) const;
    // Waits until the view model's load has ended.
    void settle();
    // The loaded lists as "name:key display", in order.
    QStringList shown() const;

    ChannelMessenger messenger;
    MemorySecretStore keychain{messenger};
    PlatformSecretStore store{messenger};
    AiProviderSecretService secrets{session, store};
    RecordingConnectionProvider provider;
    AiProviderSettingsViewModel viewModel{session, repository, secrets, provider};
};
