#pragma once

#include "features/content/model/content_enums.h"
#include "features/content/presentation/content_editor_draft.h"
#include "features/projects/model/project.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class Clock;

// What the blank content editor edits, for one opening: title, description, project, stage, target
// platforms, the planned and the actual publish day, and notes. It starts empty, without a project,
// in the defaults' stage and platforms (douyin when they name none). The actual day exists only in
// the published stage: choosing it presets today on the clock's calendar, leaving it drops the day.
// Both days are calendar days; the actual one is handed on as the UTC midnight of the picked day,
// like every other content day. Validation runs only on `submit`: a blank title keeps the editor
// open with `titleError`; no platform keeps it open and reports the problem; otherwise the form is
// accepted and `draft` is the trimmed draft, whose primary platform is the first selected one in
// the canonical order.
class ContentEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The content page controller opens the editor through its ContentEditorHost.")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(QVariantList projectOptions READ projectOptions NOTIFY changed)
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY changed)
    Q_PROPERTY(QVariantList stageOptions READ stageOptions CONSTANT)
    Q_PROPERTY(int stage READ stageValue WRITE setStageValue NOTIFY changed)
    Q_PROPERTY(QVariantList platformOptions READ platformOptions NOTIFY changed)
    Q_PROPERTY(bool hasPlannedDate READ hasPlannedDate NOTIFY changed)
    Q_PROPERTY(QString plannedDateText READ plannedDateText NOTIFY changed)
    Q_PROPERTY(QString plannedPickerDate READ plannedPickerDate NOTIFY changed)
    Q_PROPERTY(bool showsPublishedDate READ showsPublishedDate NOTIFY changed)
    Q_PROPERTY(bool hasPublishedDate READ hasPublishedDate NOTIFY changed)
    Q_PROPERTY(QString publishedDateText READ publishedDateText NOTIFY changed)
    Q_PROPERTY(QString publishedPickerDate READ publishedPickerDate NOTIFY changed)
    Q_PROPERTY(QString titleError READ titleError NOTIFY changed)
    Q_PROPERTY(int titleLimit READ titleLimit CONSTANT)
    Q_PROPERTY(int textLimit READ textLimit CONSTANT)

public:
    static constexpr int titleMaxLength = 120;
    // Of the description and the notes.
    static constexpr int textMaxLength = 240;

    static inline const QString titleMissingMessage = QStringLiteral("请输入标题");
    static inline const QString platformMissingMessage = QStringLiteral("至少选择一个目标平台。");

    struct Defaults {
        ContentStage stage = ContentStage::idea;
        QList<ContentPlatform> platforms{ContentPlatform::douyin};
        ContentType contentType = ContentType::shortVideo;
    };

    // Told a problem that keeps the editor open, as a sentence for the user.
    using ReportProblem = std::function<void(const QString& problem)>;

    ContentEditorModel(QList<Project> projects, const Defaults& defaults, std::shared_ptr<Clock> clock,
                       ReportProblem reportProblem, QObject* parent = nullptr);

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    const QString& description() const { return description_; }
    void setDescription(const QString& description);
    const QString& notes() const { return notes_; }
    void setNotes(const QString& notes);
    QVariantList projectOptions() const;
    const QString& projectId() const { return projectId_; }
    void setProjectId(const QString& projectId);
    static QVariantList stageOptions();
    ContentStage stage() const { return stage_; }
    int stageValue() const { return int(stage_); }
    void setStage(ContentStage stage);
    void setStageValue(int stage) { setStage(ContentStage(stage)); }
    // One {text, value, selected} entry per platform, in the canonical order.
    QVariantList platformOptions() const;
    Q_INVOKABLE void togglePlatform(int platform);

    bool hasPlannedDate() const { return plannedDate_.has_value(); }
    QString plannedDateText() const;
    QString plannedPickerDate() const;
    Q_INVOKABLE void pickPlannedDate(const QString& isoDate);
    Q_INVOKABLE void clearPlannedDate();
    bool showsPublishedDate() const { return stage_ == ContentStage::published; }
    bool hasPublishedDate() const { return publishedDate_.has_value(); }
    QString publishedDateText() const;
    QString publishedPickerDate() const;
    Q_INVOKABLE void pickPublishedDate(const QString& isoDate);
    Q_INVOKABLE void clearPublishedDate();
    const std::optional<QDate>& publishedDate() const { return publishedDate_; }

    const QString& titleError() const { return titleError_; }
    static int titleLimit() { return titleMaxLength; }
    static int textLimit() { return textMaxLength; }

    // Validates: true when the form is accepted; false with a `titleError` or a reported problem.
    Q_INVOKABLE bool submit();
    // The draft of the form as it stands; meant for after `submit` accepted it.
    ContentEditorDraft draft() const;

signals:
    void changed();

private:
    QList<Project> projects_;
    std::shared_ptr<Clock> clock_;
    ReportProblem reportProblem_;
    ContentType contentType_ = ContentType::shortVideo;
    QString title_;
    QString description_;
    QString notes_;
    QString projectId_;
    ContentStage stage_ = ContentStage::idea;
    QList<ContentPlatform> platforms_;
    std::optional<QDate> plannedDate_;
    std::optional<QDate> publishedDate_;
    QString titleError_;
};
