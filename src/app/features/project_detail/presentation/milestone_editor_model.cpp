/*
 * Holds the milestone editor's field values between opening and saving. Setters store the raw
 * input and emit the one shared `changed` signal; `submit` then decides whether the dialog may
 * close, and `draft` builds the trimmed result.
 */
#include "features/project_detail/presentation/milestone_editor_model.h"

#include "core/utils/ostrel_date_formatter.h"
#include "core/view_model/choice.h"
#include "core/widgets/picker_date.h"
#include "features/projects/model/planning_labels.h"

MilestoneEditorModel::MilestoneEditorModel(std::shared_ptr<Clock> clock, const std::optional<Milestone>& milestone,
                                           QObject* parent)
    : QObject(parent), clock_(std::move(clock)), editing_(milestone.has_value())
{
    // Fields are assigned directly, without the setters, so that opening emits no `changed`.
    // Without a milestone the defaults declared in the class stay.
    if (milestone) {
        title_ = milestone->title;
        description_ = milestone->descriptionText();
        status_ = milestone->status;
        targetDate_ = milestone->targetDate;
    }
}

QString MilestoneEditorModel::dialogTitle() const
{
    return editing_ ? QStringLiteral("编辑里程碑") : QStringLiteral("新建里程碑");
}

void MilestoneEditorModel::setTitle(const QString& title)
{
    // Writing back the same text is silent, which keeps a two-way bound field from signalling in
    // circles. A shown `titleError` stays until the next `submit`.
    if (title_ != title) {
        title_ = title;
        emit changed();
    }
}

void MilestoneEditorModel::setDescription(const QString& description)
{
    if (description_ != description) {
        description_ = description;
        emit changed();
    }
}

void MilestoneEditorModel::setStatusIndex(int index)
{
    // The index is the enum's integer value, as `statusIndex` returns it, so the labels must keep
    // the enum's order. An index that gives no status leaves the current one.
    const std::optional<MilestoneStatus> status = statusAt<MilestoneStatus>(index);
    if (!status || *status == status_) {
        return;
    }
    status_ = *status;
    emit changed();
}

QStringList MilestoneEditorModel::statusLabels()
{
    return milestoneStatusLabels();
}

QVariantList MilestoneEditorModel::statusChoices()
{
    return indexedChoiceList(statusLabels());
}

QString MilestoneEditorModel::targetDateText() const
{
    return formatOstrelShortDate(targetDate_.value_or(QDate()));
}

void MilestoneEditorModel::setTargetDate(std::optional<QDate> date)
{
    targetDate_ = date;
    emit changed();
}

QString MilestoneEditorModel::targetPickerDate() const
{
    return picker_date::openingDay(*clock_, targetDate_);
}

void MilestoneEditorModel::pickTargetDate(const QString& isoDate)
{
    if (const std::optional<QDate> date = picker_date::picked(isoDate)) {
        setTargetDate(date);
    }
}

bool MilestoneEditorModel::submit()
{
    // Only the error is stored here: a title of three spaces fails, while "  Beta " passes and
    // keeps its spaces in the field until `draft` trims them.
    titleError_ = title_.trimmed().isEmpty() ? titleMissingMessage : QString();
    emit changed();
    return titleError_.isEmpty();
}

std::optional<MilestoneDraft> MilestoneEditorModel::draft() const
{
    // Tests for blankness itself, so the result does not depend on `submit` having run.
    if (title_.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return MilestoneDraft{title_.trimmed(), description_.trimmed(), status_, targetDate_};
}
