#pragma once

#include "core/view_model/page_controller.h"
#include "features/content/model/content_enums.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class SettingsViewModel;

// The content area's unsaved form: the default type, initial stage, language, target platforms and
// duration, and the writing instructions for AI. It is filled from the stored settings once per
// user (and again each time the area is shown, `seed`), so edits survive reloads and saves. Saving
// the defaults without a platform stops with `noPlatformNotice` and stores nothing; a failed save
// shows as the page's error card.
class ContentSettingsSectionController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings page makes its sections' controllers.")
    Q_PROPERTY(bool hasSettings READ hasSettings NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    Q_PROPERTY(int contentType READ contentType WRITE setContentType NOTIFY changed)
    Q_PROPERTY(int initialStatus READ initialStatus WRITE setInitialStatus NOTIFY changed)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
    Q_PROPERTY(QString instructions READ instructions WRITE setInstructions NOTIFY changed)
    Q_PROPERTY(int duration READ duration NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    // Each platform as { value, label, selected }, in the canonical order.
    Q_PROPERTY(QVariantList platformChips READ platformChips NOTIFY changed)
    Q_PROPERTY(QVariantList typeChoices READ typeChoices CONSTANT)
    Q_PROPERTY(QVariantList stageChoices READ stageChoices CONSTANT)

public:
    static inline const QString noPlatformNotice = QStringLiteral("至少选择一个默认目标平台。");

    explicit ContentSettingsSectionController(SettingsViewModel& settings, QObject* parent = nullptr);

    bool hasSettings() const;
    bool isSaving() const;
    int contentType() const { return int(contentType_); }
    void setContentType(int type);
    int initialStatus() const { return int(initialStatus_); }
    void setInitialStatus(int stage);
    const QString& language() const { return language_; }
    void setLanguage(const QString& language);
    const QString& instructions() const { return instructions_; }
    void setInstructions(const QString& instructions);
    int duration() const { return duration_; }
    // "默认时长：" and the duration in seconds.
    QString durationText() const;
    QVariantList platformChips() const;
    static QVariantList typeChoices();
    static QVariantList stageChoices();

    // Fills the form from the stored settings again, as a freshly shown area does.
    Q_INVOKABLE void seed();
    Q_INVOKABLE void togglePlatform(int platform);
    // The slider's value, rounded to whole seconds.
    Q_INVOKABLE void setDuration(double seconds);
    Q_INVOKABLE void saveDefaults();
    Q_INVOKABLE void saveInstructions();

private:
    void seedForNewUser();
    [[nodiscard]] QCoro::Task<> storeDefaults();

    SettingsViewModel& settings_;
    ContentType contentType_ = ContentType::shortVideo;
    QList<ContentPlatform> platforms_;
    int duration_ = 45;
    ContentStage initialStatus_ = ContentStage::idea;
    QString language_;
    QString instructions_;
    std::optional<QString> seededUserId_;
};
