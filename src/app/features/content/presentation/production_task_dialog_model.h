#pragma once

#include "features/content/model/content_production_task.h"
#include "features/content/provider/content_detail_view_model.h"
#include "features/projects/model/milestone.h"
#include "features/tasks/model/task_item.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The form of the dialog that creates a content item's production tasks in one batch: which steps
// (all four at first), the planned day (today at first), the priority (medium) and, when the
// item's project has milestones, the milestone the whole batch joins, which must be chosen before
// the form is accepted. One form per opening of the dialog; it never writes (the task workflow
// creates the tasks).
class ProductionTaskDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The production task host makes a form for each opening of its dialog.")
    // One tile per step in the fixed order: { value, title, subtitle }. The tiles never change, so
    // a tile is never remade under the check box that is being toggled.
    Q_PROPERTY(QVariantList steps READ steps CONSTANT)
    // The values of the chosen steps.
    Q_PROPERTY(QVariantList chosenSteps READ chosenSteps NOTIFY changed)
    Q_PROPERTY(bool hasMilestones READ hasMilestones NOTIFY changed)
    // The milestones by title as { text, value }, in the given order.
    Q_PROPERTY(QVariantList milestoneChoices READ milestoneChoices NOTIFY changed)
    Q_PROPERTY(QString milestoneSelection READ milestoneSelection NOTIFY changed)
    Q_PROPERTY(QString milestoneError READ milestoneError NOTIFY changed)
    // "2025-03-07", and the same day as the date picker takes it.
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QString pickerDate READ pickerDate NOTIFY changed)
    // "低", "中", "高" as { text, value }.
    Q_PROPERTY(QVariantList priorityChoices READ priorityChoices CONSTANT)
    Q_PROPERTY(int priority READ priorityValue NOTIFY changed)
    // "创建 4 个任务"; the button is off while no step is chosen.
    Q_PROPERTY(QString submitText READ submitText NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)

public:
    // A new form over the item project's milestones, planned for `today`.
    explicit ProductionTaskDialogModel(QList<Milestone> milestones = {}, QDate today = {}, QObject* parent = nullptr);

    static QVariantList steps();
    QVariantList chosenSteps() const;
    bool hasMilestones() const { return !milestones_.isEmpty(); }
    QVariantList milestoneChoices() const;
    QString milestoneSelection() const { return milestoneId_.value_or(QString()); }
    const QString& milestoneError() const { return milestoneError_; }
    QString dateText() const;
    QString pickerDate() const { return scheduledDate_.toString(Qt::ISODate); }
    static QVariantList priorityChoices();
    int priorityValue() const { return int(priority_); }
    QString submitText() const;
    bool canSubmit() const { return !chosen_.isEmpty(); }

    // A value of `steps`; any other number changes nothing.
    Q_INVOKABLE void setStepChosen(int step, bool chosen);
    // Chooses one of the milestones and clears the milestone error; an unknown id changes nothing.
    Q_INVOKABLE void chooseMilestone(const QString& id);
    // A day from the date picker as an ISO text; an unreadable text leaves the day as it is.
    Q_INVOKABLE void pickDate(const QString& isoDate);
    // A value of `priorityChoices`; any other number changes nothing.
    Q_INVOKABLE void choosePriority(int priority);

    // The dialog's create button: false while no step is chosen or a required milestone is
    // missing (which then shows its error), so the dialog stays open.
    Q_INVOKABLE bool validate();
    // The batch to create, or none while the form does not validate.
    std::optional<ContentDetailViewModel::ProductionTasks> submit();

signals:
    void changed();

private:
    QList<Milestone> milestones_;
    QList<ContentProductionTask> chosen_;
    QDate scheduledDate_;
    TaskPriority priority_ = TaskPriority::medium;
    std::optional<QString> milestoneId_;
    QString milestoneError_;
};
