#pragma once

#include "core/utils/errors.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

// One message of a chat-completion request.
struct AiProviderMessage {
    // "system" or "user".
    QString role;
    QString content;

    // {"role", "content"}, in this order.
    Json toJson() const { return Json{{"role", role.toStdString()}, {"content", content.toStdString()}}; }

    bool operator==(const AiProviderMessage&) const = default;
};

// The model's answer to a generation, with the configuration it came from.
struct AiContentGenerationResult {
    // Trimmed, never empty.
    QString content;
    QString providerName;
    QString model;

    bool operator==(const AiContentGenerationResult&) const = default;
};

// Why a call to a provider failed.
enum class AiConnectionFailure {
    missingApiKey,
    invalidBaseUrl,
    invalidApiKey,
    modelNotFound,
    network,
    providerError,
    incompatibleResponse,
};

// A failed provider call. The message is the Chinese sentence the user sees and the whole text
// form; it never holds the API key.
class AiProviderException : public MessageError {
public:
    AiProviderException(AiConnectionFailure failure, const QString& message) : MessageError(message), failure_(failure)
    {
    }

    AiConnectionFailure failure() const { return failure_; }

private:
    AiConnectionFailure failure_;
};

// The outcome of a connection test, failures included.
struct AiConnectionTestResult {
    bool success = false;
    std::optional<AiConnectionFailure> failure;
    QString message;

    bool operator==(const AiConnectionTestResult&) const = default;
};
