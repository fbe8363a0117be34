#pragma once

#include "core/view_model/confirmation_host.h"
#include "core/view_model/gadget_list_model.h"
#include "core/view_model/page_controller.h"
#include "features/project_detail/presentation/milestone_draft.h"
#include "features/project_detail/presentation/milestone_editor_host.h"
#include "features/project_detail/presentation/project_content_row.h"
#include "features/project_detail/presentation/project_milestone_row.h"
#include "features/project_detail/presentation/project_task_row.h"
#include "features/projects/model/milestone.h"
#include "features/projects/presentation/status_tone.h"
#include "features/tasks/model/task_item.h"
#include "features/tasks/presentation/task_editor_host.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class ProjectDetailViewModel;
Q_MOC_INCLUDE("features/project_detail/provider/project_detail_view_model.h")

// What the project detail page does besides its layout: its state, the texts of its header and
// sections, its rows (milestones, the four task groups, content items), and its actions on
// milestones and tasks. Each action runs through the view model, one at a time; its outcome
// carries the page's notice. Milestones are created and edited in the milestone editor, which
// `milestoneEditor` opens; deletions ask first through `confirmation`. Tasks are created and edited
// in the shared task editor, which `taskEditor` opens: a new task stays in the shown project (the
// only one offered, locked, with its milestones and content items); an edit offers every project
// and content item of the user, which it loads first, and may move the task elsewhere. A dismissed
// dialog changes nothing. Changes made elsewhere reach the page through its view model, which
// follows them.
class ProjectDetailPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the project detail page's controller with the page.")
    Q_PROPERTY(ProjectDetailViewModel* viewModel READ viewModel CONSTANT)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(StatusTones::StatusTone statusTone READ statusTone NOTIFY changed)
    Q_PROPERTY(QString startDateText READ startDateText NOTIFY changed)
    Q_PROPERTY(QString targetDateText READ targetDateText NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(qreal progressValue READ progressValue NOTIFY changed)
    Q_PROPERTY(QString milestonesSubtitle READ milestonesSubtitle NOTIFY changed)
    Q_PROPERTY(QString tasksSubtitle READ tasksSubtitle NOTIFY changed)
    Q_PROPERTY(bool hasTasks READ hasTasks NOTIFY changed)
    Q_PROPERTY(QString contentsSubtitle READ contentsSubtitle NOTIFY changed)
    Q_PROPERTY(GadgetListModel* milestones READ milestoneModel CONSTANT)
    Q_PROPERTY(GadgetListModel* overdueTasks READ overdueTaskModel CONSTANT)
    Q_PROPERTY(GadgetListModel* todayTasks READ todayTaskModel CONSTANT)
    Q_PROPERTY(GadgetListModel* upcomingTasks READ upcomingTaskModel CONSTANT)
    Q_PROPERTY(GadgetListModel* completedTasks READ completedTaskModel CONSTANT)
    Q_PROPERTY(GadgetListModel* contents READ contentModel CONSTANT)
    Q_PROPERTY(TaskEditorHost* taskEditor READ taskEditor CONSTANT)
    Q_PROPERTY(MilestoneEditorHost* milestoneEditor READ milestoneEditor CONSTANT)
    Q_PROPERTY(ConfirmationHost* confirmation READ confirmation CONSTANT)

public:
    static inline const QString failureNotice = QStringLiteral("操作未完成，请稍后重试。");
    static inline const QString editOptionsNotice = QStringLiteral("任务编辑选项加载失败，请重试。");

    ProjectDetailPageController(ProjectDetailViewModel& viewModel, std::shared_ptr<Clock> clock, SyncPass syncPass,
                                QObject* parent = nullptr);

    ProjectDetailViewModel* viewModel() const { return &viewModel_; }
    QString statusLabel() const;
    StatusTone statusTone() const;
    QString startDateText() const;
    QString targetDateText() const;
    QString progressText() const;
    // The progress as a bar's position, 0 to 1.
    qreal progressValue() const;
    QString milestonesSubtitle() const;
    QString tasksSubtitle() const;
    bool hasTasks() const;
    QString contentsSubtitle() const;
    GadgetList<ProjectMilestoneRow>* milestoneModel() { return &milestones_; }
    GadgetList<ProjectTaskRow>* overdueTaskModel() { return &overdueTasks_; }
    GadgetList<ProjectTaskRow>* todayTaskModel() { return &todayTasks_; }
    GadgetList<ProjectTaskRow>* upcomingTaskModel() { return &upcomingTasks_; }
    GadgetList<ProjectTaskRow>* completedTaskModel() { return &completedTasks_; }
    GadgetList<ProjectContentRow>* contentModel() { return &contents_; }
    TaskEditorHost* taskEditor() { return &taskEditor_; }
    MilestoneEditorHost* milestoneEditor() { return &milestoneEditor_; }
    ConfirmationHost* confirmation() { return &confirmation_; }

    // The columns of the four task groups in a section this wide (see task_group_columns.h).
    Q_INVOKABLE static int taskGroupColumns(qreal width, qreal spacing);

    // Open the milestone editor on a new milestone or on that one, then save what it closes with.
    Q_INVOKABLE void createMilestone();
    Q_INVOKABLE void editMilestone(const QString& milestoneId);
    Q_INVOKABLE void completeMilestone(const QString& milestoneId);
    // Asks first.
    Q_INVOKABLE void deleteMilestone(const QString& milestoneId);
    Q_INVOKABLE void setTaskCompleted(const QString& taskId, bool isCompleted);
    // Asks first.
    Q_INVOKABLE void deleteTask(const QString& taskId);
    // Opens the task editor; the new task joins the shown project.
    Q_INVOKABLE void createTask();
    // Loads the editor's choices, then opens it on the task; a failed load is a failed outcome.
    Q_INVOKABLE void editTask(const QString& taskId);

protected:
    State currentState() const override;
    [[nodiscard]] QCoro::Task<> reloadLocal() override;

private:
    std::optional<Milestone> milestone(const QString& id) const;
    std::optional<TaskItem> task(const QString& id) const;
    void runOperation(const QString& action, std::function<QCoro::Task<>()> operation);
    // Creates a milestone without `milestoneId`, else updates that one if it is still shown.
    void saveMilestone(const std::optional<QString>& milestoneId, const MilestoneDraft& draft);
    // The milestones offered when a task is created here: the shown ones, in their order.
    QList<Milestone> shownMilestones() const;
    [[nodiscard]] QCoro::Task<> saveFromMilestoneEditor(std::optional<Milestone> edited);
    [[nodiscard]] QCoro::Task<> deleteMilestoneIfConfirmed(Milestone milestone);
    [[nodiscard]] QCoro::Task<> deleteTaskIfConfirmed(TaskItem task);
    [[nodiscard]] QCoro::Task<> createInEditor();
    [[nodiscard]] QCoro::Task<> editInEditor(TaskItem task);
    void showRows();
    QList<ProjectTaskRow> taskRowsOf(const QList<TaskItem>& tasks, QDate today) const;

    ProjectDetailViewModel& viewModel_;
    std::shared_ptr<Clock> clock_;
    GadgetList<ProjectMilestoneRow> milestones_{this};
    GadgetList<ProjectTaskRow> overdueTasks_{this};
    GadgetList<ProjectTaskRow> todayTasks_{this};
    GadgetList<ProjectTaskRow> upcomingTasks_{this};
    GadgetList<ProjectTaskRow> completedTasks_{this};
    GadgetList<ProjectContentRow> contents_{this};
    TaskEditorHost taskEditor_{clock_};
    MilestoneEditorHost milestoneEditor_{clock_};
    ConfirmationHost confirmation_;
};
