#pragma once

#include "core/view_model/confirmation_host.h"
#include "core/view_model/page_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AiProviderSettingsViewModel;

// The privacy section's logic: how many of the current user's configurations have a stored key and
// which ones, and clearing all of them after the confirmation "清除全部 AI API Keys？". The
// configurations stay. A clear that fails part-way shows `clearFailedNotice`; the lists have
// reloaded by then, so the keys already deleted no longer count.
class PrivacySecuritySectionController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings page makes its sections' controllers.")
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // Each configuration with a key: { name, model }, in the view model's order.
    Q_PROPERTY(QVariantList storedKeys READ storedKeys NOTIFY changed)
    Q_PROPERTY(bool canClearAll READ canClearAll NOTIFY changed)
    Q_PROPERTY(ConfirmationHost* confirmation READ confirmation CONSTANT)

public:
    static inline const QString clearFailedNotice = QStringLiteral("部分 API Key 未能清除，列表已按当前状态刷新。");

    explicit PrivacySecuritySectionController(AiProviderSettingsViewModel& viewModel, QObject* parent = nullptr);

    // The count and " 个".
    QString countText() const;
    QVariantList storedKeys() const;
    bool canClearAll() const;
    ConfirmationHost* confirmation() { return &confirmation_; }

    Q_INVOKABLE void clearAll();

private:
    [[nodiscard]] QCoro::Task<> confirmThenClear();

    AiProviderSettingsViewModel& viewModel_;
    ConfirmationHost confirmation_;
};
