#pragma once

#include "features/content/model/content_asset_input.h"
#include "features/content/model/content_enums.h"
#include "features/projects/model/project.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

struct ContentDraft;
struct ContentItem;

// The editable fields of the content detail page: ten texts, the content type, stage, project and
// planned recording day. The form is filled from an item once per item id, so a save, reload or
// task change of the same item keeps what the user typed. The text fields write their texts back
// as the user types; `filled` tells them to show the form's texts anew (only a fill or an import
// replaces them). The title is checked only when saving. It never writes: the page's controller
// saves what `assetInput` builds.
class ContentDetailForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The content detail page's controller owns its form.")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY filled)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY filled)
    Q_PROPERTY(QString hook READ hook WRITE setHook NOTIFY filled)
    Q_PROPERTY(QString script READ script WRITE setScript NOTIFY filled)
    Q_PROPERTY(QString visualPlan READ visualPlan WRITE setVisualPlan NOTIFY filled)
    Q_PROPERTY(QString coverTitle READ coverTitle WRITE setCoverTitle NOTIFY filled)
    Q_PROPERTY(QString coverSubtitle READ coverSubtitle WRITE setCoverSubtitle NOTIFY filled)
    Q_PROPERTY(QString topics READ topics WRITE setTopics NOTIFY filled)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY filled)
    Q_PROPERTY(int contentType READ contentTypeValue NOTIFY changed)
    Q_PROPERTY(int stage READ stageValue NOTIFY changed)
    Q_PROPERTY(QString stageFieldKey READ stageFieldKey NOTIFY changed)
    Q_PROPERTY(QString projectId READ projectIdText NOTIFY changed)
    Q_PROPERTY(bool hasPlannedRecordDate READ hasPlannedRecordDate NOTIFY changed)
    Q_PROPERTY(QString plannedRecordDateText READ plannedRecordDateText NOTIFY changed)
    Q_PROPERTY(QString plannedRecordPickerDate READ plannedRecordPickerDate NOTIFY changed)
    Q_PROPERTY(QString titleError READ titleError NOTIFY changed)
    // { text, value } entries of the pickers.
    Q_PROPERTY(QVariantList typeChoices READ typeChoices CONSTANT)
    Q_PROPERTY(QVariantList stageChoices READ stageChoices CONSTANT)
    Q_PROPERTY(QVariantList projectChoices READ projectChoices NOTIFY changed)

public:
    static inline const QString titleRequiredMessage = QStringLiteral("请输入标题");
    static inline const QString noDateText = QStringLiteral("未设置");

    // `today` is where the date picker opens without a planned day.
    explicit ContentDetailForm(QDate today, QObject* parent = nullptr);

    const QString& title() const { return title_; }
    const QString& subtitle() const { return subtitle_; }
    const QString& description() const { return description_; }
    const QString& hook() const { return hook_; }
    const QString& script() const { return script_; }
    const QString& visualPlan() const { return visualPlan_; }
    const QString& coverTitle() const { return coverTitle_; }
    const QString& coverSubtitle() const { return coverSubtitle_; }
    const QString& topics() const { return topics_; }
    const QString& notes() const { return notes_; }
    void setTitle(const QString& text);
    void setSubtitle(const QString& text) { subtitle_ = text; }
    void setDescription(const QString& text) { description_ = text; }
    void setHook(const QString& text) { hook_ = text; }
    void setScript(const QString& text) { script_ = text; }
    void setVisualPlan(const QString& text) { visualPlan_ = text; }
    void setCoverTitle(const QString& text) { coverTitle_ = text; }
    void setCoverSubtitle(const QString& text) { coverSubtitle_ = text; }
    void setTopics(const QString& text) { topics_ = text; }
    void setNotes(const QString& text) { notes_ = text; }

    ContentType contentType() const { return contentType_; }
    ContentStage stage() const { return stage_; }
    const std::optional<QString>& projectId() const { return projectId_; }
    const std::optional<QDate>& plannedRecordDate() const { return plannedRecordDate_; }
    int contentTypeValue() const { return int(contentType_); }
    int stageValue() const { return int(stage_); }
    // "content-stage-" and the stage's stored name.
    QString stageFieldKey() const;
    QString projectIdText() const { return projectId_.value_or(QString()); }
    bool hasPlannedRecordDate() const { return plannedRecordDate_.has_value(); }
    // "2025-03-07", or "未设置".
    QString plannedRecordDateText() const;
    // The planned day, else today, as an ISO text.
    QString plannedRecordPickerDate() const;
    QString titleError() const { return titleError_; }
    QVariantList typeChoices() const;
    QVariantList stageChoices() const;
    // "不关联项目" (value "") and then the projects by name.
    QVariantList projectChoices() const;

    void setProjects(QList<Project> projects);
    // Fills the form from `item` unless it was last filled from the same item; true when it did.
    bool fillFrom(const ContentItem& item);
    // Takes every field of a merged import, replacing unsaved edits.
    void fillFromDraft(const ContentDraft& draft);
    // Takes the stored stage alone (after a recording changed it).
    void takeStage(ContentStage stage);

    // A value of `typeChoices`; anything else changes nothing.
    Q_INVOKABLE void chooseType(int value);
    // A value of `stageChoices`; anything else changes nothing.
    Q_INVOKABLE void chooseStage(int value);
    // "" for no project.
    Q_INVOKABLE void chooseProject(const QString& projectId);
    // A day from the date picker as an ISO text; an unreadable text changes nothing.
    Q_INVOKABLE void pickPlannedRecordDate(const QString& isoDate);
    Q_INVOKABLE void clearPlannedRecordDate();

    // Checks the title; false when the form may not be saved (the title shows its message).
    bool validate();
    // The fields as the repository takes them (it trims the texts), with the given publications.
    ContentAssetInput assetInput(QList<PlatformPublicationInput> publications) const;
    // The teleprompter's title: the trimmed title, or "提词器" when it is empty.
    QString teleprompterTitle() const;

signals:
    void changed();
    // The texts were replaced: fields show them anew.
    void filled();
    // Also while the user types, for the page's bar.
    void titleChanged();

private:
    // The texts of an item or a draft, whose fields share their names but for the description.
    template <typename Record>
    void takeTexts(const Record& record, const std::optional<QString>& description);

    QDate today_;
    QList<Project> projects_;
    std::optional<QString> filledFrom_;
    QString title_;
    QString subtitle_;
    QString description_;
    QString hook_;
    QString script_;
    QString visualPlan_;
    QString coverTitle_;
    QString coverSubtitle_;
    QString topics_;
    QString notes_;
    ContentType contentType_ = ContentType::shortVideo;
    ContentStage stage_ = ContentStage::idea;
    std::optional<QString> projectId_;
    std::optional<QDate> plannedRecordDate_;
    QString titleError_;
};
