#pragma once

#include "features/projects/model/project.h"
#include "features/projects/model/project_fields.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;

// What the project editor dialog edits, for one opening: a new project (status active, nothing
// else set) or an existing one's fields. Validation runs only on `submit`: a blank name keeps the
// dialog open with `nameError`; a target day before the start day keeps it open and reports
// `refused` with the date notice; otherwise `draft` holds the trimmed fields. Values the editor
// opened with are kept whole, also when they exceed the fields' typing limits (a longer name from
// the cloud). The stored tags are kept as they are unless the tags text was changed, so a tag that
// holds a separator stays one tag. It never writes: the caller saves the draft.
class ProjectEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's controller opens the project editor through its ProjectEditorHost.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(int statusIndex READ statusIndex WRITE setStatusIndex NOTIFY changed)
    Q_PROPERTY(QVariantList statusChoices READ statusChoices CONSTANT)
    Q_PROPERTY(QString tagsText READ tagsText WRITE setTagsText NOTIFY changed)
    Q_PROPERTY(bool hasStartDate READ hasStartDate NOTIFY changed)
    Q_PROPERTY(QString startDateText READ startDateText NOTIFY changed)
    Q_PROPERTY(QString startPickerDate READ startPickerDate NOTIFY changed)
    Q_PROPERTY(bool hasTargetDate READ hasTargetDate NOTIFY changed)
    Q_PROPERTY(QString targetDateText READ targetDateText NOTIFY changed)
    Q_PROPERTY(QString targetPickerDate READ targetPickerDate NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(int nameLimit READ nameLimit CONSTANT)
    Q_PROPERTY(int descriptionLimit READ descriptionLimit CONSTANT)
    Q_PROPERTY(int tagsLimit READ tagsLimit CONSTANT)

public:
    // Typing limits of the fields.
    static constexpr int nameMaxLength = 80;
    static constexpr int descriptionMaxLength = 240;
    static constexpr int tagsMaxLength = 120;

    static inline const QString nameMissingMessage = QStringLiteral("请输入项目名称");
    static inline const QString dateOrderMessage = QStringLiteral("目标日期不能早于开始日期。");

    // Creates a project; with `project`, edits that one. The clock gives the pickers' today.
    explicit ProjectEditorModel(std::shared_ptr<Clock> clock, const std::optional<Project>& project = std::nullopt,
                                QObject* parent = nullptr);

    QString title() const;
    static int nameLimit() { return nameMaxLength; }
    static int descriptionLimit() { return descriptionMaxLength; }
    static int tagsLimit() { return tagsMaxLength; }
    const QString& name() const { return name_; }
    void setName(const QString& name);
    const QString& description() const { return description_; }
    void setDescription(const QString& description);
    int statusIndex() const { return int(status_); }
    void setStatusIndex(int index);
    QStringList statusLabels() const;
    // The status combo box's options, each standing for its index.
    QVariantList statusChoices() const;
    const QString& tagsText() const { return tagsText_; }
    void setTagsText(const QString& text);
    bool hasStartDate() const { return startDate_.has_value(); }
    QString startDateText() const;
    bool hasTargetDate() const { return targetDate_.has_value(); }
    QString targetDateText() const;
    const QString& nameError() const { return nameError_; }

    const std::optional<QDate>& startDate() const { return startDate_; }
    const std::optional<QDate>& targetDate() const { return targetDate_; }
    void setStartDate(std::optional<QDate> date);
    void setTargetDate(std::optional<QDate> date);
    Q_INVOKABLE void clearStartDate() { setStartDate(std::nullopt); }
    Q_INVOKABLE void clearTargetDate() { setTargetDate(std::nullopt); }
    // The date picker's side: the day it opens on (the chosen one, else today) and the day picked,
    // both as ISO texts; an unreadable text changes nothing.
    QString startPickerDate() const;
    QString targetPickerDate() const;
    Q_INVOKABLE void pickStartDate(const QString& isoDate);
    Q_INVOKABLE void pickTargetDate(const QString& isoDate);

    // The pieces of a tags text between ",", "，" and "、", trimmed, without empty ones.
    static QStringList splitTags(const QString& text);

    // Checks the form; true when the draft is ready, else the name shows its message or `refused`
    // tells why.
    Q_INVOKABLE bool submit();
    // The confirmed fields, once `submit` accepted the form.
    const std::optional<ProjectFields>& draft() const { return draft_; }

signals:
    void changed();
    // The form was refused for a reason shown as a notice, not under a field.
    void refused(const QString& reason);

private:
    QStringList chosenTags() const;

    std::shared_ptr<Clock> clock_;
    bool editing_ = false;
    QString name_;
    QString description_;
    ProjectStatus status_ = ProjectStatus::active;
    std::optional<QDate> startDate_;
    std::optional<QDate> targetDate_;
    QString tagsText_;
    QString openedTagsText_;
    QStringList openedTags_;
    QString nameError_;
    std::optional<ProjectFields> draft_;
};
