/*
 * Supplies the texts that a preset fills into the provider editor, and words the state of a stored
 * key for display. The preset functions all read one constant table through a shared lookup. The
 * key status needs no lookup and builds its text from its own two fields.
 */
#include "features/ai/model/ai_provider_config.h"

#include <QLatin1String>

#include <array>
#include <cstddef>

namespace {

struct PresetFill {
    // Read as UTF-8 because labels may hold Chinese; the other fields are read as Latin-1, so they
    // must stay ASCII.
    const char* label;
    const char* name;
    const char* baseUrl;
    const char* model;
};

// In the order of AiProviderPreset; the custom preset fills in nothing.
constexpr std::array<PresetFill, 4> presetFills{{
    {"Custom / OpenAI Compatible", "", "", ""},
    {"Qwen / 千问", "Qwen", "https://dashscope.aliyuncs.com/compatible-mode/v1", "qwen-plus"},
    {"DeepSeek", "DeepSeek", "https://api.deepseek.com", "deepseek-chat"},
    {"Kimi", "Kimi", "https://api.moonshot.cn/v1", "moonshot-v1-8k"},
}};

const PresetFill& fillOf(AiProviderPreset preset)
{
    // The enum value is the row index; `at` throws std::out_of_range for a preset without a row.
    return presetFills.at(std::size_t(preset));
}

} // namespace

namespace ai_provider_preset {

QString label(AiProviderPreset preset)
{
    return QString::fromUtf8(fillOf(preset).label);
}

QString defaultName(AiProviderPreset preset)
{
    return QLatin1String(fillOf(preset).name);
}

QString defaultBaseUrl(AiProviderPreset preset)
{
    return QLatin1String(fillOf(preset).baseUrl);
}

QString defaultModel(AiProviderPreset preset)
{
    return QLatin1String(fillOf(preset).model);
}

} // namespace ai_provider_preset

const AiSecretStatus AiSecretStatus::missing{};

QString AiSecretStatus::displayValue() const
{
    if (!isConfigured) {
        return QStringLiteral("未配置");
    }
    QString shown = QStringLiteral("已配置");
    if (lastFour) {
        shown += QStringLiteral(" · ••••") + *lastFour;
    }
    return shown;
}
