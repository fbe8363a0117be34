/*
 * Holds the state of one form from its opening until a draft is ready. The constructor copies an
 * existing project's values or leaves the defaults, the setters change them and announce it
 * through one shared signal, and submit turns them into the draft. Each submit starts by dropping
 * the previous draft, so a draft present after it belongs to that call. The picker methods turn
 * texts into dates and go through the same date setters as the clear methods.
 */
#include "features/projects/presentation/project_editor_model.h"

#include "core/utils/ostrel_date_formatter.h"
#include "core/view_model/choice.h"
#include "core/widgets/picker_date.h"
#include "features/projects/model/planning_labels.h"

#include <QRegularExpression>

#include <utility>

ProjectEditorModel::ProjectEditorModel(std::shared_ptr<Clock> clock, const std::optional<Project>& project,
                                       QObject* parent)
    : QObject(parent), clock_(std::move(clock))
{
    // A new project keeps the member defaults, and editing_ stays false, which selects the title
    // and makes chosenTags always split the text.
    if (!project) {
        return;
    }
    editing_ = true;
    name_ = project->name;
    description_ = project->descriptionText();
    status_ = project->status;
    startDate_ = project->startDate;
    targetDate_ = project->targetDate;
    tagsText_ = project->tags.join(QStringLiteral("、"));
    // Text and list are remembered as a pair: an unchanged text later brings back this exact list.
    openedTagsText_ = tagsText_;
    openedTags_ = project->tags;
}

QString ProjectEditorModel::title() const
{
    return editing_ ? QStringLiteral("编辑项目") : QStringLiteral("新建项目");
}

void ProjectEditorModel::setName(const QString& name)
{
    if (name_ != name) {
        name_ = name;
        emit changed();
    }
}

void ProjectEditorModel::setDescription(const QString& description)
{
    if (description_ != description) {
        description_ = description;
        emit changed();
    }
}

void ProjectEditorModel::setStatusIndex(int index)
{
    // An index without a status is ignored, as is the current one, so neither emits a change.
    const std::optional<ProjectStatus> status = statusAt<ProjectStatus>(index);
    if (!status || *status == status_) {
        return;
    }
    status_ = *status;
    emit changed();
}

QStringList ProjectEditorModel::statusLabels() const
{
    return projectStatusLabels();
}

QVariantList ProjectEditorModel::statusChoices() const
{
    return indexedChoiceList(statusLabels());
}

void ProjectEditorModel::setTagsText(const QString& text)
{
    if (tagsText_ != text) {
        tagsText_ = text;
        emit changed();
    }
}

QString ProjectEditorModel::startDateText() const
{
    return formatOstrelShortDate(startDate_.value_or(QDate()));
}

QString ProjectEditorModel::targetDateText() const
{
    return formatOstrelShortDate(targetDate_.value_or(QDate()));
}

void ProjectEditorModel::setStartDate(std::optional<QDate> date)
{
    // Unlike the text setters, this emits even when the date is the same.
    startDate_ = date;
    emit changed();
}

void ProjectEditorModel::setTargetDate(std::optional<QDate> date)
{
    targetDate_ = date;
    emit changed();
}

QString ProjectEditorModel::startPickerDate() const
{
    return picker_date::openingDay(*clock_, startDate_);
}

QString ProjectEditorModel::targetPickerDate() const
{
    return picker_date::openingDay(*clock_, targetDate_);
}

void ProjectEditorModel::pickStartDate(const QString& isoDate)
{
    if (const std::optional<QDate> date = picker_date::picked(isoDate)) {
        setStartDate(date);
    }
}

void ProjectEditorModel::pickTargetDate(const QString& isoDate)
{
    if (const std::optional<QDate> date = picker_date::picked(isoDate)) {
        setTargetDate(date);
    }
}

QStringList ProjectEditorModel::splitTags(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[,，、]"));
    QStringList tags;
    // For "a, b,，c" the pieces are "a", " b", "" and "c", which gives the tags a, b and c.
    // Duplicates are kept.
    for (const QString& piece : text.split(separators)) {
        const QString tag = piece.trimmed();
        if (!tag.isEmpty()) {
            tags << tag;
        }
    }
    return tags;
}

QStringList ProjectEditorModel::chosenTags() const
{
    // A stored tag "x、y" shows as "x、y"; splitting that would give two tags, so the opened list is
    // used while the text equals the opened one. Typing and then undoing the change also counts as
    // unchanged.
    return editing_ && tagsText_ == openedTagsText_ ? openedTags_ : splitTags(tagsText_);
}

bool ProjectEditorModel::submit()
{
    draft_.reset();
    nameError_ = name_.trimmed().isEmpty() ? nameMissingMessage : QString();
    // Emitted before either refusal, so the form shows a new name error and also drops an old one
    // when only the dates are wrong.
    emit changed();
    if (!nameError_.isEmpty()) {
        return false;
    }
    // Calendar days only: QDate carries no time of day.
    if (startDate_ && targetDate_ && *targetDate_ < *startDate_) {
        emit refused(dateOrderMessage);
        return false;
    }
    draft_ = ProjectFields{name_.trimmed(), description_.trimmed(), status_, startDate_, targetDate_, chosenTags()};
    return true;
}
