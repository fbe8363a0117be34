/*
 * Holds the state a generation draws on and runs two asynchronous jobs over it. `initialize`
 * gathers settings, enabled providers and key status in a local value and moves them into the
 * members only once the whole load has succeeded. `generate` copies the chosen platforms and
 * duration into a request and leaves the work to the creation service. Both raise a flag before
 * they first wait, and check a LifeGuard after resuming, before they touch a member again.
 */
#include "features/content/ai_creation/provider/ai_creation_view_model.h"

#include "core/utils/errors.h"
#include "core/utils/life_guard.h"
#include "features/ai/repository/ai_provider_config_repository.h"
#include "features/ai/service/ai_provider_secret_service.h"
#include "features/content/ai_creation/model/ai_content_request.h"
#include "features/content/ai_creation/service/ai_content_creation_service.h"
#include "features/settings/model/user_settings.h"
#include "features/settings/repository/settings_repository.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// Collects one load's results apart from the view model, so a failure halfway leaves its members
// as they were.
struct Loaded {
    UserSettings settings;
    QList<AiProviderConfig> providers;
    QStringList configuredProviderIds;
};

QList<AiProviderConfig> enabledOnly(QList<AiProviderConfig> configs)
{
    configs.removeIf([](const AiProviderConfig& config) { return !config.enabled; });
    return configs;
}

// Takes only the collaborators, not the view model, so it may finish after the view model is gone.
QCoro::Task<Loaded> load(AiCreationViewModel::Services services)
{
    Loaded loaded;
    loaded.settings = co_await services.settings.getCurrentSettings();
    loaded.providers = enabledOnly(co_await services.configs.getAll());
    // The key status is asked for one provider at a time, and a failure for one of them discards
    // the whole load.
    for (const AiProviderConfig& config : std::as_const(loaded.providers)) {
        const AiSecretStatus status = co_await services.secrets.status(config.id);
        if (status.isConfigured) {
            loaded.configuredProviderIds.append(config.id);
        }
    }
    co_return loaded;
}

} // namespace

AiCreationViewModel::AiCreationViewModel(Services services, QObject* parent) : QObject(parent), services_(services) {}

QList<AiProviderConfig> AiCreationViewModel::usableProviders() const
{
    QList<AiProviderConfig> usable;
    std::ranges::copy_if(providers_, std::back_inserter(usable), [this](const AiProviderConfig& config) {
        return configuredProviderIds_.contains(config.id);
    });
    return usable;
}

bool AiCreationViewModel::hasUsableProvider() const
{
    // With A usable but not the default, and B the default without a key, `usableProviders` holds
    // A and this is still false.
    return std::ranges::any_of(usableProviders(), &AiProviderConfig::isDefaultForContent);
}

QCoro::Task<> AiCreationViewModel::initialize()
{
    isLoading_ = true;
    emit changed();
    // Must be made before the first wait, while `this` is certain to exist.
    const LifeGuard alive(this);
    std::optional<Loaded> loaded;
    try {
        loaded = co_await load(services_);
    } catch (...) {
        // The page shows the defaults it has, and its setup panel without a usable provider.
    }
    if (!alive) {
        co_return;
    }
    if (loaded) {
        targetPlatforms_ = std::move(loaded->settings.defaultTargetPlatforms);
        durationSeconds_ = loaded->settings.defaultDurationSeconds;
        providers_ = std::move(loaded->providers);
        configuredProviderIds_ = std::move(loaded->configuredProviderIds);
    }
    // Reached after a failed load too, so the page does not stay in its loading state.
    isLoading_ = false;
    emit changed();
}

void AiCreationViewModel::setDuration(int seconds)
{
    // For example, 75 becomes 60 and 10 becomes 30.
    durationSeconds_ = std::clamp(seconds, minDurationSeconds, maxDurationSeconds);
    emit changed();
}

void AiCreationViewModel::togglePlatform(ContentPlatform platform)
{
    // `removeOne` returns false when the platform was not in the list, and only then is it
    // appended, which keeps each toggle from adding a duplicate.
    if (!targetPlatforms_.removeOne(platform)) {
        targetPlatforms_.append(platform);
    }
    emit changed();
}

QCoro::Task<ContentDraft> AiCreationViewModel::generate(QString topic, std::optional<QString> extraRequirement,
                                                        std::optional<QString> projectId,
                                                        std::optional<QString> providerId,
                                                        std::optional<ContentDraft> previousDraft,
                                                        std::optional<QString> revisionFeedback)
{
    // Nothing waits between this check and setting the flag, so two calls on the same thread
    // cannot both get through.
    if (isGenerating_) {
        throw StateError(alreadyGeneratingMessage);
    }
    isGenerating_ = true;
    emit changed();
    // The platforms and duration are copied here, so changes the user makes while the model works
    // do not reach the running request.
    AiContentCreationRequest request{
        .topic = std::move(topic),
        .durationSeconds = durationSeconds_,
        .targetPlatforms = targetPlatforms_,
        .projectId = std::move(projectId),
        .providerId = std::move(providerId),
        .extraRequirement = std::move(extraRequirement),
        .revisionFeedback = std::move(revisionFeedback),
        .previousDraft = std::move(previousDraft),
        .sourceMaterial = std::nullopt,
        .sourceType = ContentSourceType::ostrelAi,
        .sourceRequestId = std::nullopt,
        .rawSourceText = std::nullopt,
    };
    const LifeGuard alive(this);
    try {
        ContentDraft draft = co_await services_.creation.generateDraft(std::move(request));
        if (alive) {
            finishGenerating();
        }
        // The draft goes to the caller even when the view model is gone; only the state update is
        // skipped.
        co_return draft;
    } catch (...) {
        if (alive) {
            finishGenerating();
        }
        throw;
    }
}

// Runs after success and failure alike; otherwise one failed generation would make each later one
// end in the StateError.
void AiCreationViewModel::finishGenerating()
{
    isGenerating_ = false;
    emit changed();
}
