/*
 * Implements the recording chat client and the fixture for tests of the AI provider settings.
 * Configurations and keys are added through the repository and the secret service, while the
 * results are read back from the keychain or from the view model. Loading is asynchronous, so a
 * test has to settle before it relies on the lists.
 */
#include "ai_provider_settings_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

QCoro::Task<AiContentGenerationResult> RecordingConnectionProvider::generate(QString, AiProviderConfig,
                                                                             QList<AiProviderMessage>)
{
    // The co_return after the throw is never reached, but it makes this function a coroutine, so
    // the exception travels through the task and not out of the call.
    throw std::logic_error("the settings never generate");
    co_return AiContentGenerationResult{};
}

QCoro::Task<AiConnectionTestResult> RecordingConnectionProvider::testConnection(QString apiKey, AiProviderConfig)
{
    testedKeys.append(apiKey);
    co_return answer;
}

AiProviderSettingsFixture::AiProviderSettingsFixture()
{
    settle();
}

AiProviderConfig AiProviderSettingsFixture::addConfig(const QString& name, bool isDefault, std::optional<QString> key)
{
    AiProviderConfig config = await(repository.create(draftNamed(name, isDefault)));
    if (key) {
        await(secrets.saveApiKey(config.id, *key));
    }
    return config;
}

std::optional<QString> AiProviderSettingsFixture::storedKey(const QString& configId, const QString& user) const
{
    return keychain.value(PlatformSecretStore::service, AiProviderSecretService::accountFor(user, configId));
}

void AiProviderSettingsFixture::settle()
{
    // Keeps processing events until loading ends or the macro's time runs out. A timeout is
    // recorded as a test failure but returns from this function alone.
    QTRY_VERIFY(!viewModel.isLoading());
}

QStringList AiProviderSettingsFixture::shown() const
{
    QStringList lines;
    for (const AiProviderConfig& config : viewModel.configs()) {
        lines.append(config.providerName + u':' + viewModel.secretStatus(config.id).displayValue());
    }
    return lines;
}
