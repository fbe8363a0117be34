#pragma once

#include "features/content/ingestion/model/content_import_parse_result.h"
#include "features/content/ingestion/presentation/content_import_field_editor.h"
#include "features/content/ingestion/presentation/content_import_outcome.h"
#include "features/content/ingestion/service/content_import_selection.h"
#include "features/content/model/content_draft.h"
#include "features/content/model/content_ingestion_result.h"
#include "features/content/model/content_item.h"
#include "features/projects/model/project.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Clock;

// The state and rules of the import preview, for one opening: a draft shown in full and corrected,
// then either made into a new content item (creating) or merged into an existing one (merging).
// Creating offers every field plus type, stage, project, platforms and the planned recording day,
// and confirming creates the item through `createContent`; a failure of any kind reports one
// problem and keeps every edit, and confirming again sends the same request id, so a creation that
// did succeed is returned instead of repeated. Merging shows the ten texts only: a field the item
// and the import both fill differently offers "保留现有" / "使用导入值", and a field the user edits
// counts as chosen, so the edit reaches the item; confirming hands back the merged draft and
// writes nothing. A blank title stops confirming with the title's message. With a regeneration
// callback, feedback replaces the draft and every edit with the callback's new draft. While
// saving or regenerating both actions are disabled. Problems that keep the page open (a failed
// creation or regeneration, no platform) go to `reportProblem`. Once closed, work still running
// reports nothing.
class ContentImportPreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's controller opens the import preview through its ContentImportHost.")
    Q_PROPERTY(bool merging READ merging CONSTANT)
    Q_PROPERTY(QString pageTitle READ pageTitle CONSTANT)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString explanation READ explanation CONSTANT)
    Q_PROPERTY(QStringList hints READ hints CONSTANT)
    Q_PROPERTY(bool canRegenerate READ canRegenerate CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool regenerating READ regenerating NOTIFY changed)
    Q_PROPERTY(bool actionsEnabled READ actionsEnabled NOTIFY changed)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY changed)
    Q_PROPERTY(QString regenerateText READ regenerateText NOTIFY changed)
    Q_PROPERTY(QString titleError READ titleError NOTIFY changed)
    Q_PROPERTY(ContentImportFieldEditor* title READ titleField CONSTANT)
    Q_PROPERTY(ContentImportFieldEditor* subtitle READ subtitleField CONSTANT)
    Q_PROPERTY(ContentImportFieldEditor* summary READ summaryField CONSTANT)
    Q_PROPERTY(ContentImportFieldEditor* hook READ hookField CONSTANT)
    Q_PROPERTY(ContentImportFieldEditor* script READ scriptField CONSTANT)
    Q_PROPERTY(ContentImportFieldEditor* visualPlan READ visualPlanField CONSTANT)
    Q_PROPERTY(ContentImportFieldEditor* coverTitle READ coverTitleField CONSTANT)
    Q_PROPERTY(ContentImportFieldEditor* coverSubtitle READ coverSubtitleField CONSTANT)
    Q_PROPERTY(ContentImportFieldEditor* topics READ topicsField CONSTANT)
    Q_PROPERTY(ContentImportFieldEditor* notes READ notesField CONSTANT)
    // Choices as { text, value } entries for the combo boxes.
    Q_PROPERTY(QVariantList contentTypeChoices READ contentTypeChoices CONSTANT)
    Q_PROPERTY(int contentType READ contentTypeValue NOTIFY changed)
    Q_PROPERTY(QVariantList stageChoices READ stageChoices CONSTANT)
    Q_PROPERTY(int stage READ stageValue NOTIFY changed)
    Q_PROPERTY(QVariantList projectChoices READ projectChoices CONSTANT)
    Q_PROPERTY(QString projectSelection READ projectSelection NOTIFY changed)
    // Every platform in the canonical order as { text, value, selected }.
    Q_PROPERTY(QVariantList platformChoices READ platformChoices NOTIFY changed)
    Q_PROPERTY(QString recordDateText READ recordDateText NOTIFY changed)
    // The day the date picker opens on: the chosen one, else today (ISO text).
    Q_PROPERTY(QString recordDatePickerStart READ recordDatePickerStart NOTIFY changed)
    Q_PROPERTY(QString rawSourceText READ rawSourceText NOTIFY changed)

public:
    using CreateContent = std::function<QCoro::Task<ContentIngestionResult>(ContentDraft)>;
    // Makes a new draft from the current one and the user's feedback.
    using Regenerate = std::function<QCoro::Task<ContentDraft>(ContentDraft current, QString feedback)>;
    // Told a problem that keeps the preview open, as a sentence for the user.
    using ReportProblem = std::function<void(const QString& problem)>;

    static inline const QString titleRequiredText = QStringLiteral("请输入标题");
    static inline const QString platformRequiredText = QStringLiteral("至少选择一个目标平台。");
    static inline const QString createFailedText = QStringLiteral("创建失败，请检查输入后重试。");

    // What the caller shows: the parsed (or generated) draft with its hints, the projects to pick
    // from, the item to merge into (none creates) and the optional regeneration.
    struct Options {
        ContentImportParseResult parseResult;
        QList<Project> projects;
        std::optional<ContentItem> existing;
        Regenerate regenerate;
    };

    ContentImportPreviewModel(Options options, CreateContent createContent, std::shared_ptr<Clock> clock,
                              ReportProblem reportProblem, QObject* parent = nullptr);

    bool merging() const { return options_.existing.has_value(); }
    QString pageTitle() const;
    QString heading() const;
    QString explanation() const;
    const QStringList& hints() const { return options_.parseResult.issues; }
    bool canRegenerate() const { return bool(options_.regenerate); }
    bool saving() const { return saving_; }
    bool regenerating() const { return regenerating_; }
    bool actionsEnabled() const { return !saving_ && !regenerating_; }
    QString confirmText() const;
    QString regenerateText() const;
    const QString& titleError() const { return titleError_; }

    ContentImportFieldEditor* field(ContentImportField field) const { return fields_[std::size_t(field)]; }
    ContentImportFieldEditor* titleField() const { return field(ContentImportField::title); }
    ContentImportFieldEditor* subtitleField() const { return field(ContentImportField::subtitle); }
    ContentImportFieldEditor* summaryField() const { return field(ContentImportField::summary); }
    ContentImportFieldEditor* hookField() const { return field(ContentImportField::hook); }
    ContentImportFieldEditor* scriptField() const { return field(ContentImportField::script); }
    ContentImportFieldEditor* visualPlanField() const { return field(ContentImportField::visualPlan); }
    ContentImportFieldEditor* coverTitleField() const { return field(ContentImportField::coverTitle); }
    ContentImportFieldEditor* coverSubtitleField() const { return field(ContentImportField::coverSubtitle); }
    ContentImportFieldEditor* topicsField() const { return field(ContentImportField::topics); }
    ContentImportFieldEditor* notesField() const { return field(ContentImportField::notes); }

    QVariantList contentTypeChoices() const;
    int contentTypeValue() const { return int(contentType_); }
    QVariantList stageChoices() const;
    int stageValue() const { return int(stage_); }
    QVariantList projectChoices() const;
    QString projectSelection() const { return projectId_.value_or(QString()); }
    QVariantList platformChoices() const;
    QString recordDateText() const;
    QString recordDatePickerStart() const;
    QString rawSourceText() const { return sourceDraft_.origin.rawSourceText.value_or(QString()); }
    // The fields a merge takes from the preview.
    const QSet<ContentImportField>& useImported() const { return selection_.useImported(); }

    // A value of the choices; an unknown value changes nothing.
    Q_INVOKABLE void chooseContentType(int type);
    Q_INVOKABLE void chooseStage(int stage);
    // "" clears the project.
    Q_INVOKABLE void selectProject(const QString& id);
    Q_INVOKABLE void togglePlatform(int platform);
    // A day from the date picker as an ISO text; an unreadable text changes nothing.
    Q_INVOKABLE void pickRecordDate(const QString& isoDate);
    Q_INVOKABLE void confirm();
    // False, starting nothing, while the trimmed feedback is empty.
    Q_INVOKABLE bool regenerate(const QString& feedback);

    // The draft as the page shows it now: the ten texts exactly as typed, the topics split from
    // their field, the choices, and the origin of the draft the page was filled from.
    ContentDraft currentDraft() const;
    // The coroutines behind the invokables, for tests.
    [[nodiscard]] QCoro::Task<> confirmation();
    [[nodiscard]] QCoro::Task<> regeneration(QString feedback);
    // The page is gone: running work reports nothing.
    void close() { closed_ = true; }

signals:
    void changed();
    void confirmed(const ContentImportOutcome& outcome);

private:
    void applyDraft(const ContentDraft& draft);
    void showChoices();
    bool titleIsValid();
    [[nodiscard]] QCoro::Task<> create(ContentDraft draft);

    Options options_;
    CreateContent createContent_;
    std::shared_ptr<Clock> clock_;
    ReportProblem reportProblem_;
    std::array<ContentImportFieldEditor*, allContentImportFields.size()> fields_{};
    ContentDraft sourceDraft_;
    ContentImportSelection selection_ = ContentImportSelection::forCreate();
    ContentType contentType_ = ContentType::shortVideo;
    ContentStage stage_ = ContentStage::idea;
    QList<ContentPlatform> platforms_;
    std::optional<QString> projectId_;
    std::optional<QDate> plannedRecordDate_;
    QString titleError_;
    bool saving_ = false;
    bool regenerating_ = false;
    bool closed_ = false;
};
