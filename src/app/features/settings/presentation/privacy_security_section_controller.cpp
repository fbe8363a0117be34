/*
 * Shows which AI configurations have a stored key and clears the keys once the user agrees.
 * Everything shown is worked out from the view model at each read, so its changed signal is the
 * only link needed to stay current.
 */
#include "features/settings/presentation/privacy_security_section_controller.h"

#include "core/utils/life_guard.h"
#include "features/ai/provider/ai_provider_settings_view_model.h"

#include <QVariantMap>

PrivacySecuritySectionController::PrivacySecuritySectionController(AiProviderSettingsViewModel& viewModel,
                                                                   QObject* parent)
    : PageController(parent), viewModel_(viewModel)
{
    connect(&viewModel_, &AiProviderSettingsViewModel::changed, this, &PrivacySecuritySectionController::changed);
}

QString PrivacySecuritySectionController::countText() const
{
    return QString::number(viewModel_.configuredSecretCount()) + QStringLiteral(" 个");
}

QVariantList PrivacySecuritySectionController::storedKeys() const
{
    QVariantList keys;
    for (const AiProviderConfig& config : viewModel_.configs()) {
        // A configuration without a key is skipped, so the list can be shorter than configs and is
        // empty when no key is stored.
        if (viewModel_.secretStatus(config.id).isConfigured) {
            keys.append(QVariantMap{{QStringLiteral("name"), config.providerName},
                                    {QStringLiteral("model"), config.model}});
        }
    }
    return keys;
}

bool PrivacySecuritySectionController::canClearAll() const
{
    return viewModel_.configuredSecretCount() > 0 && !viewModel_.isBusy();
}

void PrivacySecuritySectionController::clearAll()
{
    runAction<void>(QStringLiteral("clearAll"), [this] { return confirmThenClear(); }, clearFailedNotice);
}

QCoro::Task<> PrivacySecuritySectionController::confirmThenClear()
{
    // The controller can be destroyed while the dialog is open, so the guard is made before the
    // wait.
    const LifeGuard alive(this);
    const bool confirmed = co_await confirmation_.ask(
        {QStringLiteral("清除全部 AI API Keys？"),
         QStringLiteral("此操作只清除当前用户的 AI Secret，不删除 Provider 配置或任何 Content。"),
         QStringLiteral("确认清除"), true});
    // The guard is tested first, because after destruction viewModel_ must not be touched.
    if (!alive || !confirmed) {
        co_return;
    }
    co_await viewModel_.clearAllApiKeys();
}
