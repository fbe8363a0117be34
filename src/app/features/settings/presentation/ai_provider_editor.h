#pragma once

#include "features/ai/model/ai_provider_config.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the provider editor dialog returns: the draft as typed and the key, none when left blank.
struct AiProviderEditorResult {
    AiProviderDraft draft;
    std::optional<QString> apiKey;

    bool operator==(const AiProviderEditorResult&) const = default;
};

// What the provider editor dialog edits, for one opening: a new provider (enabled, default, preset
// custom, every field empty) or an existing one's name, base URL, model and switches (the key field
// stays empty, which keeps the stored key). A preset other than custom replaces the name, base URL
// and model; the key and the switches are never touched by it. Turning "Enabled" off also turns the
// default off, and the default can't be turned on while disabled. The fields are checked only on
// `submit`, each error shown at its field; the base URL must name a scheme and a host, use http or
// https, and use https unless it points to this computer or a private network (the rule the
// repository applies, so the user reads it at the field instead of a failed save). The key is
// hidden until shown. It never writes.
class AiProviderEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The AI provider section opens its editor through its host.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool adding READ isAdding CONSTANT)
    Q_PROPERTY(QString apiKeyLabel READ apiKeyLabel CONSTANT)
    Q_PROPERTY(QVariantList presetChoices READ presetChoices CONSTANT)
    Q_PROPERTY(int preset READ preset NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString baseUrl READ baseUrl WRITE setBaseUrl NOTIFY changed)
    Q_PROPERTY(QString model READ model WRITE setModel NOTIFY changed)
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY changed)
    Q_PROPERTY(bool keyHidden READ isKeyHidden NOTIFY changed)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(bool isDefault READ isDefault WRITE setDefault NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString baseUrlError READ baseUrlError NOTIFY changed)
    Q_PROPERTY(QString modelError READ modelError NOTIFY changed)
    Q_PROPERTY(QString apiKeyError READ apiKeyError NOTIFY changed)

public:
    static inline const QString requiredMessage = QStringLiteral("此字段不能为空");
    static inline const QString invalidBaseUrlMessage = QStringLiteral("请输入有效的 Base URL");
    static inline const QString schemeMessage = QStringLiteral("Base URL 仅支持 HTTP 或 HTTPS");
    static inline const QString plainHttpMessage = QStringLiteral("除本机或局域网地址外，Base URL 必须使用 HTTPS");

    // Adds a provider; with `config`, edits that one.
    explicit AiProviderEditor(const std::optional<AiProviderConfig>& config = std::nullopt, QObject* parent = nullptr);

    QString title() const;
    bool isAdding() const { return adding_; }
    QString apiKeyLabel() const;
    static QVariantList presetChoices();
    int preset() const { return int(preset_); }
    const QString& name() const { return name_; }
    void setName(const QString& name);
    const QString& baseUrl() const { return baseUrl_; }
    void setBaseUrl(const QString& baseUrl);
    const QString& model() const { return model_; }
    void setModel(const QString& model);
    const QString& apiKey() const { return apiKey_; }
    void setApiKey(const QString& apiKey);
    bool isKeyHidden() const { return keyHidden_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isDefault() const { return isDefault_; }
    void setDefault(bool isDefault);
    const QString& nameError() const { return nameError_; }
    const QString& baseUrlError() const { return baseUrlError_; }
    const QString& modelError() const { return modelError_; }
    const QString& apiKeyError() const { return apiKeyError_; }

    Q_INVOKABLE void choosePreset(int preset);
    Q_INVOKABLE void toggleKeyHidden();
    // Checks the fields; true (and `result` set) when they all pass.
    Q_INVOKABLE bool submit();
    const std::optional<AiProviderEditorResult>& result() const { return result_; }

signals:
    void changed();

private:
    void setField(QString& field, const QString& value);
    static QString baseUrlProblem(const QString& baseUrl);

    bool adding_;
    AiProviderPreset preset_ = AiProviderPreset::custom;
    QString name_;
    QString baseUrl_;
    QString model_;
    QString apiKey_;
    bool keyHidden_ = true;
    bool enabled_ = true;
    bool isDefault_ = true;
    QString nameError_;
    QString baseUrlError_;
    QString modelError_;
    QString apiKeyError_;
    std::optional<AiProviderEditorResult> result_;
};
