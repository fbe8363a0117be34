#pragma once

#include "features/ai/model/ai_provider_config.h"
#include "features/content/model/content_draft.h"
#include "features/content/model/content_enums.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class AiContentCreationService;
class AiProviderConfigRepository;
class AiProviderSecretService;
class SettingsRepository;

// The state of the AI creation page for one visit: the providers that can be used, the chosen
// platforms and duration, and whether a generation runs. `initialize` never fails: after a failure
// the page keeps the defaults it had. Every resume point is guarded, so the page may drop the view
// model while a load or a generation waits.
class AiCreationViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY changed)
    Q_PROPERTY(int durationSeconds READ durationSeconds NOTIFY changed)
    Q_PROPERTY(bool hasUsableProvider READ hasUsableProvider NOTIFY changed)

public:
    static inline const QString alreadyGeneratingMessage = QStringLiteral("AI generation is already running.");
    static constexpr int minDurationSeconds = 30;
    static constexpr int maxDurationSeconds = 60;

    struct Services {
        SettingsRepository& settings;
        AiProviderConfigRepository& configs;
        AiProviderSecretService& secrets;
        AiContentCreationService& creation;
    };

    explicit AiCreationViewModel(Services services, QObject* parent = nullptr);

    // The enabled configurations, default first, then by name.
    const QList<AiProviderConfig>& providers() const { return providers_; }
    // The ids among `providers` that have a stored key.
    const QStringList& configuredProviderIds() const { return configuredProviderIds_; }
    // `providers` that have a key, in the same order.
    QList<AiProviderConfig> usableProviders() const;
    // Only the default counts: a request without a provider id goes to it.
    bool hasUsableProvider() const;
    // Each platform once, in the order chosen.
    const QList<ContentPlatform>& targetPlatforms() const { return targetPlatforms_; }
    int durationSeconds() const { return durationSeconds_; }
    bool isLoading() const { return isLoading_; }
    bool isGenerating() const { return isGenerating_; }

    // Takes the user's defaults and the providers with their key status, all or nothing.
    [[nodiscard]] QCoro::Task<> initialize();
    // Clamped to 30..60 seconds; notifies also when nothing changed.
    void setDuration(int seconds);
    // Removes the platform, or adds it at the end; the list may become empty.
    void togglePlatform(ContentPlatform platform);
    // One generation at a time: another one while it runs fails with
    // StateError(alreadyGeneratingMessage). The service's failures reach the caller unchanged.
    [[nodiscard]] QCoro::Task<ContentDraft> generate(QString topic, std::optional<QString> extraRequirement,
                                                     std::optional<QString> projectId,
                                                     std::optional<QString> providerId,
                                                     std::optional<ContentDraft> previousDraft = std::nullopt,
                                                     std::optional<QString> revisionFeedback = std::nullopt);

signals:
    void changed();

private:
    void finishGenerating();

    Services services_;
    QList<AiProviderConfig> providers_;
    QStringList configuredProviderIds_;
    QList<ContentPlatform> targetPlatforms_{ContentPlatform::douyin};
    int durationSeconds_ = 45;
    bool isLoading_ = false;
    bool isGenerating_ = false;
};
