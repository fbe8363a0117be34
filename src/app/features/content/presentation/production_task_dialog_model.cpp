/*
 * Collects the choices made in the batch dialog and turns them into the ProductionTasks value to
 * create. The setters ignore values that are not on offer and emit `changed` after accepting one.
 * `validate` decides whether the dialog may close, and `submit` runs it again before building the
 * batch. `chosen_` keeps the steps in the order they were ticked; whatever leaves the form is put
 * back into the fixed order.
 */
#include "features/content/presentation/production_task_dialog_model.h"

#include "core/view_model/choice.h"
#include "features/content/presentation/content_date_format.h"

#include <QVariantMap>

#include <algorithm>

namespace {

// The tile names the step; only the script's task is named otherwise.
QString tileTitleOf(ContentProductionTask step)
{
    return step == ContentProductionTask::writeScript ? QStringLiteral("写稿") : taskTitleOf(step);
}

} // namespace

ProductionTaskDialogModel::ProductionTaskDialogModel(QList<Milestone> milestones, QDate today, QObject* parent)
    : QObject(parent), milestones_(std::move(milestones)),
      chosen_(allContentProductionTasks.cbegin(), allContentProductionTasks.cend()), scheduledDate_(today)
{
}

QVariantList ProductionTaskDialogModel::steps()
{
    QVariantList tiles;
    for (const ContentProductionTask step : allContentProductionTasks) {
        tiles << QVariantMap{{QStringLiteral("value"), int(step)},
                             {QStringLiteral("title"), tileTitleOf(step)},
                             {QStringLiteral("subtitle"), QStringLiteral("创建任务：") + taskTitleOf(step)}};
    }
    return tiles;
}

QVariantList ProductionTaskDialogModel::chosenSteps() const
{
    QVariantList values;
    // Walks the full list instead of `chosen_` to keep the fixed order: unticking the first step
    // and ticking it again moves it to the end of `chosen_`, yet it is still listed first here.
    for (const ContentProductionTask step : allContentProductionTasks) {
        if (chosen_.contains(step)) {
            values << int(step);
        }
    }
    return values;
}

QVariantList ProductionTaskDialogModel::milestoneChoices() const
{
    QList<Choice> choices;
    for (const Milestone& milestone : milestones_) {
        choices.append({milestone.id, milestone.title});
    }
    return choiceList(choices);
}

QString ProductionTaskDialogModel::dateText() const
{
    return formatContentDate(scheduledDate_);
}

QVariantList ProductionTaskDialogModel::priorityChoices()
{
    QList<Choice> choices;
    // The choices come in the order of the storage table; the key in each pair is not used.
    for (const auto& [priority, key] : StorageNames<TaskPriority>::names) {
        choices.append({int(priority), labelOf(priority)});
    }
    return choiceList(choices);
}

QString ProductionTaskDialogModel::submitText() const
{
    return QStringLiteral("创建 %1 个任务").arg(chosen_.size());
}

void ProductionTaskDialogModel::setStepChosen(int step, bool chosen)
{
    if (step < 0 || step >= int(allContentProductionTasks.size())) {
        return;
    }
    // The step's number doubles as its index, so `allContentProductionTasks` must list the steps
    // by enum value, from 0 up without gaps.
    const ContentProductionTask task = allContentProductionTasks.at(step);
    // Removing first keeps a step from being held twice when it is reported as chosen again;
    // `submitText` counts the entries, so a duplicate would show as an extra task.
    chosen_.removeAll(task);
    if (chosen) {
        chosen_ << task;
    }
    emit changed();
}

void ProductionTaskDialogModel::chooseMilestone(const QString& id)
{
    const bool known = std::any_of(milestones_.cbegin(), milestones_.cend(), [&id](const Milestone& m) { return m.id == id; });
    if (known) {
        milestoneId_ = id;
        milestoneError_.clear();
        emit changed();
    }
}

void ProductionTaskDialogModel::pickDate(const QString& isoDate)
{
    const QDate picked = QDate::fromString(isoDate, Qt::ISODate);
    // An impossible day such as "2025-02-30" parses to an invalid QDate and is ignored like
    // unreadable text.
    if (picked.isValid()) {
        scheduledDate_ = picked;
        emit changed();
    }
}

void ProductionTaskDialogModel::choosePriority(int priority)
{
    // Looking the number up among the known priorities avoids casting an arbitrary int to
    // TaskPriority.
    for (const auto& [known, key] : StorageNames<TaskPriority>::names) {
        if (int(known) == priority) {
            priority_ = known;
            emit changed();
        }
    }
}

bool ProductionTaskDialogModel::validate()
{
    // No message is set here, because `canSubmit` is already false in this case.
    if (chosen_.isEmpty()) {
        return false;
    }
    // Without milestones there is nothing to require, and the batch goes out with an empty
    // milestone id.
    if (hasMilestones() && !milestoneId_) {
        milestoneError_ = ContentDetailViewModel::milestoneRequiredMessage;
        emit changed();
        return false;
    }
    return true;
}

std::optional<ContentDetailViewModel::ProductionTasks> ProductionTaskDialogModel::submit()
{
    // This may emit `changed`, since a missing milestone puts its error on display here too.
    if (!validate()) {
        return std::nullopt;
    }
    QList<ContentProductionTask> steps;
    std::copy_if(allContentProductionTasks.cbegin(), allContentProductionTasks.cend(), std::back_inserter(steps),
                 [this](ContentProductionTask step) { return chosen_.contains(step); });
    return ContentDetailViewModel::ProductionTasks{milestoneId_, priority_, scheduledDate_, steps};
}
