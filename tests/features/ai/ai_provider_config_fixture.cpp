/*
 * Supplies what the provider configuration tests share: a two-user database with its clock, a
 * valid draft, and text forms of rows, configurations and failures that can be compared in one
 * step.
 */
#include "ai_provider_config_fixture.h"

#include "core/utils/errors.h"
#include "support/test_environment.h"

#include <chrono>

// The ids are static, so they can be passed on before the base is built. The odd 123,456
// microseconds make it visible whether a value kept them or was cut to seconds.
AiProviderConfigFixture::AiProviderConfigFixture()
    : TwoUserDatabase(userId, otherUserId, TestProfile::defaultStart() + std::chrono::microseconds(123'456))
{
}

QStringList AiProviderConfigFixture::configRows()
{
    return rows("SELECT provider_name, enabled, is_default_for_content, updated_at FROM ai_provider_configs "
                "ORDER BY provider_name");
}

AiProviderDraft draftNamed(const QString& name, bool isDefault, bool enabled)
{
    return AiProviderDraft{
        .providerName = name,
        .providerType = AiProviderType::openAiCompatible,
        .baseUrl = QStringLiteral("https://api.example.com/v1"),
        .model = QStringLiteral("chat-model"),
        .enabled = enabled,
        .isDefaultForContent = isDefault,
    };
}

QString textOf(const AiProviderConfig& config)
{
    return QStringList{config.id,
                       config.userId,
                       config.providerName,
                       toStorage(config.providerType),
                       config.baseUrl,
                       config.model,
                       config.enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                       config.isDefaultForContent ? QStringLiteral("default") : QStringLiteral("not default"),
                       config.createdAt.toString(Qt::ISODateWithMs),
                       config.updatedAt.toString(Qt::ISODateWithMs)}
        .join(u'|');
}

// Just these two error types are caught. A database error leaves this function as an exception, so
// a test expecting one needs a wider catch.
QString failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ArgumentError& error) {
        return QStringLiteral("ArgumentError: ") + error.message();
    } catch (const StateError& error) {
        return QStringLiteral("StateError: ") + error.message();
    }
    return QStringLiteral("<nothing thrown>");
}
