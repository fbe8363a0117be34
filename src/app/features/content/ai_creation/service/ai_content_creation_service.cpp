/*
 * Carries a request to a draft in a fixed order: check the input, read the settings, pick the
 * configuration, read its key, build the messages, call the model, parse the answer and assemble
 * the draft. A step that throws ends the chain, so a missing key is found before the model is
 * called. The free functions only check and combine values, while the waiting is done in the
 * class's methods.
 */
#include "features/content/ai_creation/service/ai_content_creation_service.h"

#include "core/platform/clock.h"
#include "core/utils/errors.h"
#include "features/ai/repository/ai_provider_config_repository.h"
#include "features/ai/service/ai_content_provider.h"
#include "features/ai/service/ai_provider_secret_service.h"
#include "features/settings/repository/settings_repository.h"

#include <QList>

#include <optional>
#include <utility>

namespace {

const QString sourceAgent = QStringLiteral("Ostrel AI");

void checkInput(const AiContentCreationRequest& request)
{
    // Trimmed only for the check, so a topic of nothing but spaces is refused while the request
    // keeps its text unchanged.
    if (request.topic.trimmed().isEmpty()) {
        throw ArgumentError(QStringLiteral("topic"), QStringLiteral("创作主题不能为空。"));
    }
    if (request.targetPlatforms.isEmpty()) {
        throw ArgumentError(QStringLiteral("targetPlatforms"), QStringLiteral("至少选择一个目标平台。"));
    }
}

// Records where the draft came from; the same `now` gives both the creation time and the generated
// id, so the two agree.
ContentDraftOrigin originOf(const AiContentCreationRequest& request, const AiContentGenerationResult& answer,
                            Instant now)
{
    const qint64 micros = now.time_since_epoch().count();
    return ContentDraftOrigin{
        .sourceType = request.sourceType,
        .sourceName = answer.providerName + QLatin1Char('/') + answer.model,
        .sourceAgent = sourceAgent,
        .originalUrl = std::nullopt,
        .rawSourceText = request.rawSourceText.value_or(answer.content),
        .sourceRequestId = request.sourceRequestId.value_or(QStringLiteral("ostrel-ai-") + QString::number(micros)),
        .createdAt = now,
    };
}

// Only the texts and topics come from the model. Platforms and project are taken from the request,
// and content type and first stage from the user's settings, so the answer cannot change them.
ContentDraft draftOf(ParsedAiContent parsed, const AiContentCreationRequest& request, const UserSettings& settings,
                     ContentDraftOrigin origin)
{
    return ContentDraft{
        .title = std::move(parsed.title),
        .subtitle = std::move(parsed.subtitle),
        .summary = std::move(parsed.summary),
        .contentType = settings.defaultContentType,
        .initialStage = settings.defaultInitialStatus,
        .hook = std::move(parsed.hook),
        .script = std::move(parsed.script),
        .visualPlan = std::move(parsed.visualPlan),
        .coverTitle = std::move(parsed.coverTitle),
        .coverSubtitle = std::move(parsed.coverSubtitle),
        .topics = std::move(parsed.topics),
        .targetPlatforms = request.targetPlatforms,
        .projectId = request.projectId,
        .plannedRecordDate = std::nullopt,
        .notes = std::nullopt,
        .origin = std::move(origin),
    };
}

} // namespace

AiProviderNotConfiguredException::AiProviderNotConfiguredException()
    : MessageError(QStringLiteral("请先前往 设置 → AI Providers 配置可用模型。"))
{
}

AiContentCreationService::AiContentCreationService(Services services) : services_(services) {}

QCoro::Task<ContentDraft> AiContentCreationService::generateDraft(AiContentCreationRequest request)
{
    checkInput(request);
    const UserSettings settings = co_await services_.settings.getCurrentSettings();
    // The request was taken by value and lives as long as this coroutine, so the reference handed
    // over stays valid during the wait.
    const AiProviderConfig config = co_await usableConfig(request);
    const QString apiKey = co_await apiKeyOf(config);
    const QList<AiProviderMessage> messages = builder_.build(request, settings);
    const AiContentGenerationResult answer = co_await services_.provider.generate(apiKey, config, messages);
    ParsedAiContent parsed = parser_.parse(answer.content);
    // The clock is read after the answer has arrived and been parsed, so the creation time
    // excludes the wait for the model.
    ContentDraftOrigin origin = originOf(request, answer, services_.clock.now());
    co_return draftOf(std::move(parsed), request, settings, std::move(origin));
}

QCoro::Task<AiProviderConfig> AiContentCreationService::usableConfig(const AiContentCreationRequest& request)
{
    // A named provider is never swapped for the default: if its id is unknown or it is disabled,
    // the request fails.
    const std::optional<AiProviderConfig> config = request.providerId
                                                       ? co_await services_.configs.getById(*request.providerId)
                                                       : co_await services_.configs.getDefaultForContent();
    if (!config || !config->enabled) {
        throw AiProviderNotConfiguredException();
    }
    co_return *config;
}

QCoro::Task<QString> AiContentCreationService::apiKeyOf(const AiProviderConfig& config)
{
    const std::optional<QString> apiKey = co_await services_.secrets.readApiKey(config.id);
    // An empty stored key counts as no key, and fails in the same way as a missing configuration.
    if (!apiKey || apiKey->isEmpty()) {
        throw AiProviderNotConfiguredException();
    }
    co_return *apiKey;
}
