#pragma once

#include "features/ai/model/ai_provider_config.h"
#include "features/ai/model/ai_provider_message.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

class AiHttpTransport;

// The chat client: one chat-completion request per call, without retries or streaming, and no state
// kept between calls, so calls may overlap.
class AiContentProvider {
public:
    virtual ~AiContentProvider() = default;

    // The model's trimmed text for `messages`, asked for as a JSON object. Fails with
    // AiProviderException; a failure it cannot name (none on this platform) passes unchanged.
    [[nodiscard]] virtual QCoro::Task<AiContentGenerationResult> generate(QString apiKey, AiProviderConfig config,
                                                                          QList<AiProviderMessage> messages) = 0;
    // Sends a probe of four tokens at most and reports every failure the provider or the network
    // gives in the result.
    [[nodiscard]] virtual QCoro::Task<AiConnectionTestResult> testConnection(QString apiKey,
                                                                             AiProviderConfig config) = 0;
};

// An OpenAI-compatible chat-completions endpoint at the configuration's base URL. The key travels
// only in the "Authorization" header of that request; a key with white space or a control
// character inside is refused before anything is sent. It never appears in a message or a log.
class OpenAiCompatibleContentProvider final : public AiContentProvider {
public:
    explicit OpenAiCompatibleContentProvider(std::shared_ptr<AiHttpTransport> transport);

    [[nodiscard]] QCoro::Task<AiContentGenerationResult> generate(QString apiKey, AiProviderConfig config,
                                                                  QList<AiProviderMessage> messages) override;
    [[nodiscard]] QCoro::Task<AiConnectionTestResult> testConnection(QString apiKey,
                                                                     AiProviderConfig config) override;

private:
    std::shared_ptr<AiHttpTransport> transport_;
};
