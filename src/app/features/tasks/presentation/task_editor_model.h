#pragma once

#include "features/content/model/content_item.h"
#include "features/projects/model/milestone.h"
#include "features/projects/model/project.h"
#include "features/tasks/model/task_item.h"
#include "features/tasks/presentation/task_editor_draft.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class Clock;

// The draft and rules of the task editor dialog, for one opening. It keeps the project, milestone
// and content choices consistent while the user edits: choosing a project always clears the
// milestone and drops a content item of another project; choosing a content item moves the
// project to the item's (even when the project field is locked). Milestones of the selected
// project come from the caller's loader; a result is kept only while the dialog is open and its
// project is still selected, so after quick changes only the current project fills the list, and
// a failed load keeps the list as it was. The title is checked only on submit. It never writes:
// the caller saves the draft.
class TaskEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's controller opens the task editor through its TaskEditorHost.")
    Q_PROPERTY(QString dialogTitle READ dialogTitle CONSTANT)
    Q_PROPERTY(QString primaryText READ primaryText CONSTANT)
    Q_PROPERTY(QString initialTitle READ initialTitle CONSTANT)
    Q_PROPERTY(QString initialNotes READ initialNotes CONSTANT)
    Q_PROPERTY(bool projectLocked READ projectLocked CONSTANT)
    Q_PROPERTY(QVariantList projectChoices READ projectChoices CONSTANT)
    Q_PROPERTY(QVariantList contentChoices READ contentChoices CONSTANT)
    Q_PROPERTY(QVariantList milestoneChoices READ milestoneChoices NOTIFY changed)
    Q_PROPERTY(QString projectSelection READ projectSelection NOTIFY changed)
    Q_PROPERTY(QString milestoneSelection READ milestoneSelection NOTIFY changed)
    Q_PROPERTY(QString contentSelection READ contentSelection NOTIFY changed)
    Q_PROPERTY(bool loadingMilestones READ loadingMilestones NOTIFY changed)
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY changed)
    Q_PROPERTY(QString scheduledDateText READ scheduledDateText NOTIFY changed)
    // The segments "低", "中", "高" as { key, label, value } and the chosen one's value.
    Q_PROPERTY(QVariantList priorityChoices READ priorityChoices CONSTANT)
    Q_PROPERTY(int priority READ priorityValue NOTIFY changed)
    Q_PROPERTY(QString titleError READ titleError NOTIFY changed)

public:
    using MilestoneLoader = std::function<QCoro::Task<QList<Milestone>>(QString projectId)>;

    // What the caller offers: the content items and projects in the order shown, the milestones
    // loader, the task to edit (none creates), a preselected project and whether it is fixed.
    struct Options {
        QList<ContentItem> contents;
        MilestoneLoader loadMilestones;
        QList<Project> projects;
        std::optional<TaskItem> task;
        std::optional<QString> initialProjectId;
        bool lockProject = false;
    };

    TaskEditorModel(Options options, std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    QString dialogTitle() const;
    QString primaryText() const;
    QString initialTitle() const;
    QString initialNotes() const;
    bool projectLocked() const { return options_.lockProject; }
    QVariantList projectChoices() const;
    QVariantList contentChoices() const;
    QVariantList milestoneChoices() const;
    const QList<Milestone>& milestones() const { return milestones_; }
    QString projectSelection() const { return projectSelection_; }
    QString milestoneSelection() const { return milestoneSelection_; }
    QString contentSelection() const { return contentSelection_; }
    bool loadingMilestones() const { return loadingMilestones_; }
    QDate scheduledDate() const { return scheduledDate_; }
    // "今天" on today's date, else "2026年3月5日".
    QString dateLabel() const;
    QString scheduledDateText() const { return scheduledDate_.toString(Qt::ISODate); }
    TaskPriority priority() const { return priority_; }
    int priorityValue() const { return int(priority_); }
    QVariantList priorityChoices() const;
    // A value of `priorityChoices`.
    Q_INVOKABLE void choosePriority(int priority);
    QString titleError() const { return titleError_; }
    // The confirmed result, once `submit` accepted the form.
    const std::optional<TaskEditorDraft>& draft() const { return draft_; }

    // The dialog is shown: the first call loads the milestones of a preselected project.
    Q_INVOKABLE void start();
    Q_INVOKABLE void selectProject(const QString& id);
    Q_INVOKABLE void selectMilestone(const QString& id);
    Q_INVOKABLE void selectContent(const QString& id);
    // A day from the date picker as an ISO text; an unreadable text changes nothing.
    Q_INVOKABLE void pickDate(const QString& isoDate);
    // Checks the form; true when the draft is ready, else the title shows its message.
    Q_INVOKABLE bool submit(const QString& title, const QString& notes);
    // The dialog is gone: loads still running store nothing.
    void close();

signals:
    void changed();

private:
    QCoro::Task<> loadMilestones(QString projectId);
    std::optional<ContentItem> contentById(const QString& id) const;
    bool acceptsLoadFor(const QString& projectId) const { return !closed_ && projectId == projectSelection_; }

    Options options_;
    std::shared_ptr<Clock> clock_;
    QDate scheduledDate_;
    TaskPriority priority_ = TaskPriority::medium;
    QString projectSelection_;
    QString milestoneSelection_;
    QString contentSelection_;
    QList<Milestone> milestones_;
    bool loadingMilestones_ = false;
    bool started_ = false;
    bool closed_ = false;
    QString titleError_;
    std::optional<TaskEditorDraft> draft_;
};
