#include "features/project_detail/presentation/milestone_editor_model.h"

#include "core/utils/ostrel_date_formatter.h"
#include "features/projects/model/planning_labels.h"

MilestoneEditorModel::MilestoneEditorModel(QObject* parent) : QObject(parent) {}

void MilestoneEditorModel::beginCreate()
{
    editing_ = false;
    title_.clear();
    description_.clear();
    status_ = MilestoneStatus::notStarted;
    targetDate_.reset();
    titleError_.clear();
    emit changed();
}

void MilestoneEditorModel::beginEdit(const Milestone& milestone)
{
    editing_ = true;
    title_ = milestone.title;
    description_ = milestone.descriptionText();
    status_ = milestone.status;
    targetDate_ = milestone.targetDate;
    titleError_.clear();
    emit changed();
}

QString MilestoneEditorModel::dialogTitle() const
{
    return editing_ ? QStringLiteral("编辑里程碑") : QStringLiteral("新建里程碑");
}

void MilestoneEditorModel::setTitle(const QString& title)
{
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
    const std::optional<MilestoneStatus> status = statusAt<MilestoneStatus>(index);
    if (!status || *status == status_) {
        return;
    }
    status_ = *status;
    emit changed();
}

QStringList MilestoneEditorModel::statusLabels() const
{
    return milestoneStatusLabels();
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

void MilestoneEditorModel::pickTargetDate(const QString& isoDate)
{
    if (const std::optional<QDate> date = pickedDate(isoDate)) {
        setTargetDate(date);
    }
}

void MilestoneEditorModel::submit()
{
    titleError_ = title_.trimmed().isEmpty() ? titleMissingMessage : QString();
    emit changed();
    if (titleError_.isEmpty()) {
        emit accepted(MilestoneDraft{title_.trimmed(), description_.trimmed(), status_, targetDate_});
    }
}
