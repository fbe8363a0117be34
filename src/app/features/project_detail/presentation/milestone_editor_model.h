#pragma once

#include "features/project_detail/presentation/milestone_draft.h"
#include "features/projects/model/milestone.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;

// What the milestone editor dialog edits: a new milestone (not started, no date) or an existing
// one's fields. Validation runs only on `submit`: a blank title keeps the dialog open with
// `titleError`; otherwise the dialog closes and `draft` holds the trimmed fields. It checks no
// dates. Values the editor opened with are kept whole, also beyond the fields' typing limits.
class MilestoneEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The project detail page's milestone editor host makes its editors.")
    Q_PROPERTY(QString dialogTitle READ dialogTitle CONSTANT)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(int statusIndex READ statusIndex WRITE setStatusIndex NOTIFY changed)
    Q_PROPERTY(QVariantList statusChoices READ statusChoices CONSTANT)
    Q_PROPERTY(bool hasTargetDate READ hasTargetDate NOTIFY changed)
    Q_PROPERTY(QString targetDateText READ targetDateText NOTIFY changed)
    Q_PROPERTY(QString targetPickerDate READ targetPickerDate NOTIFY changed)
    Q_PROPERTY(QString titleError READ titleError NOTIFY changed)
    Q_PROPERTY(int titleLimit READ titleLimit CONSTANT)
    Q_PROPERTY(int descriptionLimit READ descriptionLimit CONSTANT)

public:
    // Typing limits of the fields.
    static constexpr int titleMaxLength = 100;
    static constexpr int descriptionMaxLength = 240;

    static inline const QString titleMissingMessage = QStringLiteral("请输入里程碑名称");

    // Edits `milestone`, or a new one without it; the date picker opens on the clock's today.
    MilestoneEditorModel(std::shared_ptr<Clock> clock, const std::optional<Milestone>& milestone,
                         QObject* parent = nullptr);

    QString dialogTitle() const;
    static int titleLimit() { return titleMaxLength; }
    static int descriptionLimit() { return descriptionMaxLength; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    const QString& description() const { return description_; }
    void setDescription(const QString& description);
    int statusIndex() const { return int(status_); }
    void setStatusIndex(int index);
    static QStringList statusLabels();
    // The status combo box's options, each standing for its index.
    static QVariantList statusChoices();
    bool hasTargetDate() const { return targetDate_.has_value(); }
    QString targetDateText() const;
    const QString& titleError() const { return titleError_; }

    const std::optional<QDate>& targetDate() const { return targetDate_; }
    void setTargetDate(std::optional<QDate> date);
    Q_INVOKABLE void clearTargetDate() { setTargetDate(std::nullopt); }
    // The date picker's side: the day it opens on (the chosen one, else today) and the day picked,
    // both as ISO texts; an unreadable text changes nothing.
    QString targetPickerDate() const;
    Q_INVOKABLE void pickTargetDate(const QString& isoDate);

    // Validates: true when the dialog may close with `draft`, else false with a `titleError`.
    Q_INVOKABLE bool submit();
    // The trimmed fields; none while the title is blank.
    std::optional<MilestoneDraft> draft() const;

signals:
    void changed();

private:
    std::shared_ptr<Clock> clock_;
    bool editing_ = false;
    QString title_;
    QString description_;
    MilestoneStatus status_ = MilestoneStatus::notStarted;
    std::optional<QDate> targetDate_;
    QString titleError_;
};
