/*
 * Connects the provider list on the settings page with the view model that stores and tests
 * providers. Rows are built from the view model on each read, and its change signal is passed on
 * so the page rereads them. Adding, editing, clearing and deleting run as actions that first wait
 * for a dialog and end quietly when the user cancels; making a default runs at once. A connection
 * test takes a separate path and reports through the same finished signal.
 */
#include "features/settings/presentation/ai_provider_settings_section_controller.h"

#include "core/utils/life_guard.h"
#include "core/view_model/action_failure.h"
#include "core/view_model/start_action.h"
#include "features/ai/provider/ai_provider_settings_view_model.h"

#include <memory>
#include <utility>

AiProviderSettingsSectionController::AiProviderSettingsSectionController(AiProviderSettingsViewModel& viewModel,
                                                                         QObject* parent)
    : PageController(parent), viewModel_(viewModel)
{
    connect(&viewModel_, &AiProviderSettingsViewModel::changed, this, &AiProviderSettingsSectionController::changed);
}

QVariantList AiProviderSettingsSectionController::rows() const
{
    QVariantList rows;
    for (const AiProviderConfig& config : viewModel_.configs()) {
        // The key's state is kept apart from the config, so it is looked up by id for each row.
        const AiSecretStatus status = viewModel_.secretStatus(config.id);
        rows.append(QVariant::fromValue(AiProviderRow{
            .id = config.id,
            .name = config.providerName,
            .detail = config.model + QStringLiteral(" · ") + config.baseUrl,
            .keyText = QStringLiteral("API Key：") + status.displayValue(),
            .keyConfigured = status.isConfigured,
            .isDefault = config.isDefaultForContent,
            .enabled = config.enabled,
        }));
    }
    return rows;
}

bool AiProviderSettingsSectionController::isLoading() const
{
    return viewModel_.isLoading();
}

bool AiProviderSettingsSectionController::isLocked() const
{
    return viewModel_.isBusy();
}

std::optional<AiProviderConfig> AiProviderSettingsSectionController::configOf(const QString& id) const
{
    for (const AiProviderConfig& config : viewModel_.configs()) {
        if (config.id == id) {
            // Returns a copy, which stays usable while the editor is open even if the view model
            // reloads its list.
            return config;
        }
    }
    return std::nullopt;
}

void AiProviderSettingsSectionController::add()
{
    // Adding and editing share the action name "save" and the same failure text.
    runAction<void>(QStringLiteral("save"), [this] { return editThenSave(std::nullopt); }, saveFailedNotice);
}

void AiProviderSettingsSectionController::edit(const QString& id)
{
    // The config is looked up now, at the click, and carried in the closure until the editor
    // opens.
    runAction<void>(QStringLiteral("save"), [this, config = configOf(id)] { return editThenSave(config); },
                    saveFailedNotice);
}

QCoro::Task<> AiProviderSettingsSectionController::editThenSave(std::optional<AiProviderConfig> config)
{
    // The dialog may stay open for long, and this controller may be destroyed meanwhile; the guard
    // tells so after the wait.
    const LifeGuard alive(this);
    const std::optional<AiProviderEditorResult> result =
        co_await editorHost_.open(std::make_unique<AiProviderEditor>(config));
    // `alive` must be tested before any member is used again. No result means the dialog was
    // cancelled, which is no failure and shows no notice.
    if (!alive || !result) {
        co_return;
    }
    // Passing no id saves a new provider, and passing one changes that provider. A missing key
    // leaves the stored one in place.
    co_await viewModel_.save(result->draft, config ? std::optional(config->id) : std::nullopt, result->apiKey);
}

void AiProviderSettingsSectionController::makeDefault(const QString& id)
{
    runAction<void>(QStringLiteral("makeDefault"), [this, id] { return viewModel_.setDefault(id); },
                    makeDefaultFailedNotice);
}

void AiProviderSettingsSectionController::clearKey(const QString& id)
{
    // Only the key goes; the config remains and its row then shows the key as missing.
    askThenRun(QStringLiteral("clearKey"),
               {QStringLiteral("清除 API Key？"), QStringLiteral("Provider 配置会保留，但在重新输入 Key 前无法调用模型。"),
                QStringLiteral("确认")},
               [this, id] { return viewModel_.clearApiKey(id); }, clearKeyFailedNotice);
}

void AiProviderSettingsSectionController::remove(const QString& id)
{
    askThenRun(QStringLiteral("delete"),
               {QStringLiteral("删除 Provider？"), QStringLiteral("将删除非敏感配置并清除对应 API Key，不影响已有 Content。"),
                QStringLiteral("确认"), true},
               [this, id] { return viewModel_.remove(id); }, deleteFailedNotice);
}

void AiProviderSettingsSectionController::askThenRun(QString action, Confirmation question, Change change,
                                                     QString failureText)
{
    runAction<void>(
        std::move(action),
        [this, question = std::move(question), change = std::move(change)] { return confirmThen(question, change); },
        std::move(failureText));
}

QCoro::Task<> AiProviderSettingsSectionController::confirmThen(Confirmation question, Change change)
{
    const LifeGuard alive(this);
    const bool confirmed = co_await confirmation_.ask(std::move(question));
    // A refusal ends the action normally, without calling `change`.
    if (!alive || !confirmed) {
        co_return;
    }
    co_await change();
}

void AiProviderSettingsSectionController::testConnection(const QString& id)
{
    // Beside the one-at-a-time actions: a test changes nothing.
    startAction(*this, QStringLiteral("test"), test(id), testFailedNotice, [this](const ActionOutcome& outcome) {
        ActionOutcome shown = outcome;
        shown.successText = outcome.value.toString();
        emit actionFinished(shown);
    });
}

// The id is taken by value because the coroutine may still run after the caller's string is gone.
QCoro::Task<QString> AiProviderSettingsSectionController::test(QString id)
{
    const AiConnectionTestResult result = co_await viewModel_.testConnection(id);
    if (!result.success) {
        // A test that ran but failed is returned as a value, so it is thrown here to end as a
        // failure with its own message instead of the general notice.
        throw ActionFailure(result.message);
    }
    co_return result.message;
}
