/*
 * Holds the state of the provider dialog while it is open and turns it into a result on submit.
 * Setters and presets change the fields freely and emit one shared signal, so the dialog rereads
 * its properties after a change. Only submit checks the fields; it stores either four error texts
 * or a result that the caller reads afterwards.
 */
#include "features/settings/presentation/ai_provider_editor.h"

#include "core/view_model/choice.h"
#include "features/ai/model/private_network_host.h"

#include <QLatin1String>
#include <QList>
#include <QUrl>

AiProviderEditor::AiProviderEditor(const std::optional<AiProviderConfig>& config, QObject* parent)
    : QObject(parent), adding_(!config)
{
    // Without a config the member defaults stand. The preset stays custom for an existing provider
    // too, and its key is not copied in.
    if (config) {
        name_ = config->providerName;
        baseUrl_ = config->baseUrl;
        model_ = config->model;
        enabled_ = config->enabled;
        isDefault_ = config->isDefaultForContent;
    }
}

QString AiProviderEditor::title() const
{
    return adding_ ? QStringLiteral("添加 AI Provider") : QStringLiteral("编辑 AI Provider");
}

QString AiProviderEditor::apiKeyLabel() const
{
    return adding_ ? QStringLiteral("API Key") : QStringLiteral("更新 API Key（留空则保持原值）");
}

QVariantList AiProviderEditor::presetChoices()
{
    QList<Choice> choices;
    for (const AiProviderPreset preset :
         {AiProviderPreset::custom, AiProviderPreset::qwen, AiProviderPreset::deepSeek, AiProviderPreset::kimi}) {
        // The number is the enum value that choosePreset casts back, so both must keep using the
        // same enum.
        choices.append(Choice(int(preset), ai_provider_preset::label(preset)));
    }
    return choiceList(choices);
}

void AiProviderEditor::setField(QString& field, const QString& value)
{
    // An equal value emits nothing, which keeps a text field bound both ways from triggering
    // itself again.
    if (field != value) {
        field = value;
        emit changed();
    }
}

void AiProviderEditor::setName(const QString& name)
{
    setField(name_, name);
}

void AiProviderEditor::setBaseUrl(const QString& baseUrl)
{
    setField(baseUrl_, baseUrl);
}

void AiProviderEditor::setModel(const QString& model)
{
    setField(model_, model);
}

void AiProviderEditor::setApiKey(const QString& apiKey)
{
    setField(apiKey_, apiKey);
}

void AiProviderEditor::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // Switching off drops the default, and switching on again does not bring it back.
    isDefault_ = isDefault_ && enabled;
    emit changed();
}

void AiProviderEditor::setDefault(bool isDefault)
{
    // While disabled the flag stays false, but the signal still goes out so a bound switch can
    // return to the real value.
    isDefault_ = isDefault && enabled_;
    emit changed();
}

void AiProviderEditor::choosePreset(int preset)
{
    preset_ = AiProviderPreset(preset);
    // Custom keeps whatever is typed; the others overwrite all three fields, including edits made
    // by hand.
    if (preset_ != AiProviderPreset::custom) {
        name_ = ai_provider_preset::defaultName(preset_);
        baseUrl_ = ai_provider_preset::defaultBaseUrl(preset_);
        model_ = ai_provider_preset::defaultModel(preset_);
    }
    emit changed();
}

void AiProviderEditor::toggleKeyHidden()
{
    keyHidden_ = !keyHidden_;
    emit changed();
}

QString AiProviderEditor::baseUrlProblem(const QString& baseUrl)
{
    const QString trimmed = baseUrl.trimmed();
    if (trimmed.isEmpty()) {
        return requiredMessage;
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    // A bare "localhost" has no scheme and "localhost:8080" has no host, so both end here.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        return invalidBaseUrlMessage;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
        return schemeMessage;
    }
    // The host is checked only for http; https passes with any host.
    if (scheme == QLatin1String("http") && !private_network_host::isLoopbackOrPrivate(url.host())) {
        return plainHttpMessage;
    }
    return {};
}

bool AiProviderEditor::submit()
{
    const auto required = [](const QString& text) { return text.trimmed().isEmpty() ? requiredMessage : QString(); };
    nameError_ = required(name_);
    baseUrlError_ = baseUrlProblem(baseUrl_);
    modelError_ = required(model_);
    // An empty key is an error only when adding; when editing it means the stored key stays.
    apiKeyError_ = adding_ ? required(apiKey_) : QString();
    const bool passed =
        nameError_.isEmpty() && baseUrlError_.isEmpty() && modelError_.isEmpty() && apiKeyError_.isEmpty();
    if (passed) {
        result_ = AiProviderEditorResult{
            AiProviderDraft{name_, AiProviderType::openAiCompatible, baseUrl_, model_, enabled_, isDefault_},
            apiKey_.trimmed().isEmpty() ? std::nullopt : std::optional(apiKey_)};
    }
    // Emitted on success as well, so that errors from an earlier attempt disappear.
    emit changed();
    return passed;
}
