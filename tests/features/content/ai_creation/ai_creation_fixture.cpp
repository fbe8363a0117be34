/*
 * Fills the fixture's stores, awaiting each write so that a configuration, its key or the new
 * defaults are in place when the helper returns.
 */
#include "ai_creation_fixture.h"

#include "features/settings/model/content_defaults.h"
#include "support/coroutine_runner.h"

AiProviderConfig AiCreationFixture::addConfig(const QString& name, bool isDefault, bool withKey, bool enabled)
{
    const AiProviderConfig config = await(repository.create(draftNamed(name, isDefault, enabled)));
    // The key is filed under the id that create returns, so it comes second.
    if (withKey) {
        await(secrets.saveApiKey(config.id, QStringLiteral("sk-") + name));
    }
    return config;
}

void AiCreationFixture::saveDefaults(QList<ContentPlatform> platforms, int durationSeconds)
{
    await(settings.updateContentDefaults(ContentDefaults{
        .durationSeconds = durationSeconds,
        .language = QStringLiteral("zh-CN"),
        .targetPlatforms = std::move(platforms),
    }));
}
