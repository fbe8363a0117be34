#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>
#include <stdexcept>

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
class AiProviderException : public std::runtime_error {
public:
    AiProviderException(AiConnectionFailure failure, const QString& message)
        : std::runtime_error(message.toStdString()), failure_(failure), message_(message)
    {
    }

    AiConnectionFailure failure() const { return failure_; }
    const QString& message() const { return message_; }

private:
    AiConnectionFailure failure_;
    QString message_;
};

// The outcome of a connection test, failures included.
struct AiConnectionTestResult {
    bool success = false;
    std::optional<AiConnectionFailure> failure;
    QString message;

    bool operator==(const AiConnectionTestResult&) const = default;
};
