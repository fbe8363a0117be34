#pragma once

#include "core/utils/storage_names.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// The wire dialect of a provider; every provider speaks the OpenAI-compatible chat completions,
// so any stored text reads as that one.
enum class AiProviderType { openAiCompatible };

template <>
struct StorageNames<AiProviderType> {
    static constexpr std::array names{std::pair{AiProviderType::openAiCompatible, "openai_compatible"}};
    static constexpr AiProviderType fallback = AiProviderType::openAiCompatible;
};

// What the provider editor offers to fill in; never stored.
enum class AiProviderPreset { custom, qwen, deepSeek, kimi };

namespace ai_provider_preset {

QString label(AiProviderPreset preset);
// Empty for the custom preset, which fills in nothing.
QString defaultName(AiProviderPreset preset);
QString defaultBaseUrl(AiProviderPreset preset);
QString defaultModel(AiProviderPreset preset);

} // namespace ai_provider_preset

// One chat-completion service a user set up. Stored only on this device; its API key lives in the
// keychain, never here. Built by the data source and the repository only.
struct AiProviderConfig {
    QString id;
    QString userId;
    QString providerName;
    AiProviderType providerType = AiProviderType::openAiCompatible;
    // Trimmed, without trailing slashes.
    QString baseUrl;
    QString model;
    bool enabled = true;
    // Always enabled as well.
    bool isDefaultForContent = false;
    QDateTime createdAt;
    QDateTime updatedAt;

    bool operator==(const AiProviderConfig&) const = default;
};

// The provider editor's input, as typed.
struct AiProviderDraft {
    QString providerName;
    AiProviderType providerType = AiProviderType::openAiCompatible;
    QString baseUrl;
    QString model;
    bool enabled = true;
    bool isDefaultForContent = false;

    bool operator==(const AiProviderDraft&) const = default;
};

// What the user may see of a stored API key: whether there is one, and its last four characters
// when it is longer than that.
struct AiSecretStatus {
    bool isConfigured = false;
    std::optional<QString> lastFour;

    static const AiSecretStatus missing;

    // "未配置", "已配置" or "已配置 · ••••1234".
    QString displayValue() const;

    bool operator==(const AiSecretStatus&) const = default;
};
