#pragma once

#include "core/utils/errors.h"
#include "features/ai/model/ai_provider_config.h"
#include "features/content/ai_creation/model/ai_content_request.h"
#include "features/content/ai_creation/service/ai_content_request_builder.h"
#include "features/content/ai_creation/service/ai_content_response_parser.h"
#include "features/content/model/content_draft.h"

#include <QCoro/QCoroTask>
#include <QString>

class AiContentProvider;
class AiProviderConfigRepository;
class AiProviderSecretService;
class Clock;
class SettingsRepository;

// No usable provider for the request: the named or default configuration is missing or disabled,
// or has no key. Its text is what the user is told to do.
class AiProviderNotConfiguredException : public MessageError {
public:
    AiProviderNotConfiguredException();
};

// The one road from a request to an AI-made content draft: it picks the provider configuration,
// reads its key, asks the model, reads the answer and records where the draft came from. It stores
// nothing; the draft is only a proposal until the user confirms it.
class AiContentCreationService {
public:
    struct Services {
        SettingsRepository& settings;
        AiProviderConfigRepository& configs;
        AiProviderSecretService& secrets;
        AiContentProvider& provider;
        const Clock& clock;
    };

    explicit AiContentCreationService(Services services);

    // Fails with an ArgumentError for a blank topic or no platform (before anything is read),
    // AiProviderNotConfiguredException, AiProviderException (the call) or
    // AiContentResponseException (the answer); anything else passes unchanged.
    [[nodiscard]] QCoro::Task<ContentDraft> generateDraft(AiContentCreationRequest request);

private:
    [[nodiscard]] QCoro::Task<AiProviderConfig> usableConfig(const AiContentCreationRequest& request);
    [[nodiscard]] QCoro::Task<QString> apiKeyOf(const AiProviderConfig& config);

    Services services_;
    const AiContentRequestBuilder builder_;
    const AiContentResponseParser parser_;
};
