#pragma once

#include "core/view_model/confirmation_host.h"
#include "core/view_model/page_controller.h"
#include "features/settings/presentation/ai_provider_editor_host.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AiProviderSettingsViewModel;
struct AiProviderConfig;

// One provider as its row shows it, with its texts ready.
struct AiProviderRow {
    Q_GADGET
    QML_VALUE_TYPE(aiProviderRow)
    QML_UNCREATABLE("The AI provider section makes its rows.")
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString keyText MEMBER keyText CONSTANT)
    Q_PROPERTY(bool keyConfigured MEMBER keyConfigured CONSTANT)
    Q_PROPERTY(bool isDefault MEMBER isDefault CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)

public:
    QString id;
    QString name;
    // "model · base URL".
    QString detail;
    // "API Key：" and the key's display value.
    QString keyText;
    bool keyConfigured = false;
    bool isDefault = false;
    bool enabled = true;

    bool operator==(const AiProviderRow&) const = default;
};

// The AI provider section's logic: its rows, adding and editing through the editor dialog, and the
// row actions (make default, test the connection, clear the key, delete), the last two after a
// confirmation. Every action's end reaches the section as an outcome: a failed save shows
// "Provider 保存失败，请检查输入。"; a connection test shows its message, as a problem when it
// failed; a failed key clear, delete or default change says so too (the lists have reloaded then,
// so keys already deleted show as missing). The add button and the row menus follow the view
// model's busy flag; a connection test runs beside the other actions.
class AiProviderSettingsSectionController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings page makes its sections' controllers.")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool locked READ isLocked NOTIFY changed)
    Q_PROPERTY(AiProviderEditorHost* editorHost READ editorHost CONSTANT)
    Q_PROPERTY(ConfirmationHost* confirmation READ confirmation CONSTANT)

public:
    static inline const QString saveFailedNotice = QStringLiteral("Provider 保存失败，请检查输入。");
    static inline const QString makeDefaultFailedNotice = QStringLiteral("设为默认内容模型失败，请重试。");
    static inline const QString clearKeyFailedNotice = QStringLiteral("API Key 清除失败，列表已按当前状态刷新。");
    static inline const QString deleteFailedNotice = QStringLiteral("Provider 删除失败，列表已按当前状态刷新。");
    static inline const QString testFailedNotice = QStringLiteral("连接测试失败，请重试。");

    explicit AiProviderSettingsSectionController(AiProviderSettingsViewModel& viewModel, QObject* parent = nullptr);

    QVariantList rows() const;
    bool isLoading() const;
    // The view model runs an operation: adding and the row menus wait.
    bool isLocked() const;
    AiProviderEditorHost* editorHost() { return &editorHost_; }
    ConfirmationHost* confirmation() { return &confirmation_; }

    Q_INVOKABLE void add();
    Q_INVOKABLE void edit(const QString& id);
    Q_INVOKABLE void makeDefault(const QString& id);
    Q_INVOKABLE void testConnection(const QString& id);
    Q_INVOKABLE void clearKey(const QString& id);
    Q_INVOKABLE void remove(const QString& id);

private:
    using Change = std::function<QCoro::Task<>()>;

    std::optional<AiProviderConfig> configOf(const QString& id) const;
    [[nodiscard]] QCoro::Task<> editThenSave(std::optional<AiProviderConfig> config);
    [[nodiscard]] QCoro::Task<QString> test(QString id);
    // Runs `change` as the action once the user confirmed `question`.
    void askThenRun(QString action, Confirmation question, Change change, QString failureText);
    [[nodiscard]] QCoro::Task<> confirmThen(Confirmation question, Change change);

    AiProviderSettingsViewModel& viewModel_;
    AiProviderEditorHost editorHost_;
    ConfirmationHost confirmation_;
};
