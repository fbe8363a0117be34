#pragma once

#include "core/view_model/gadget_list_model.h"
#include "core/view_model/page_controller.h"
#include "features/project_detail/presentation/milestone_draft.h"
#include "features/project_detail/presentation/project_content_row.h"
#include "features/projects/model/milestone.h"
#include "features/projects/model/milestone_overview.h"
#include "features/projects/presentation/status_tone.h"
#include "features/tasks/model/task_item.h"
#include "features/tasks/presentation/task_editor_host.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class ProjectDetailViewModel;
Q_MOC_INCLUDE("features/project_detail/provider/project_detail_view_model.h")

// What the project detail page does besides its layout: which body it shows, the texts of its
// header, sections and rows, and its actions on milestones and tasks. Each action runs through the
// view model, one at a time; a failure reaches the page as an outcome carrying the page's notice.
// Tasks are created and edited in the shared task editor, which `taskEditor` opens: a new task
// stays in the shown project (the only one offered, locked, with its milestones and content
// items); an edit offers every project and content item of the user, which it loads first, and
// may move the task elsewhere; a dismissed editor changes nothing. Pulling to refresh runs a sync
// pass and then loads the project again; a failed sync pass loads nothing. Changes made elsewhere
// reach the page through its view model, which follows them.
class ProjectDetailPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the project detail page's controller with the page.")
    Q_PROPERTY(ProjectDetailViewModel* viewModel READ viewModel CONSTANT)
    Q_PROPERTY(Body body READ body NOTIFY changed)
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
    Q_PROPERTY(GadgetListModel* contents READ contentModel CONSTANT)
    Q_PROPERTY(TaskEditorHost* taskEditor READ taskEditor CONSTANT)

public:
    enum class Body { Loading, Project, Failure };
    Q_ENUM(Body)

    using Action = std::function<QCoro::Task<>()>;

    static inline const QString failureNotice = QStringLiteral("操作未完成，请稍后重试。");
    static inline const QString editOptionsNotice = QStringLiteral("任务编辑选项加载失败，请重试。");

    ProjectDetailPageController(ProjectDetailViewModel& viewModel, std::shared_ptr<Clock> clock, Action syncNow,
                                QObject* parent = nullptr);

    ProjectDetailViewModel* viewModel() const { return &viewModel_; }
    Body body() const;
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
    GadgetList<ProjectContentRow>* contentModel() { return &contents_; }
    TaskEditorHost* taskEditor() { return &taskEditor_; }

    // "已逾期 · 2026.3.5" for an open task of an earlier day, else "高优先级 · 2026.3.5".
    Q_INVOKABLE QString taskSubtitle(const TaskItem& task) const;
    Q_INVOKABLE bool isOverdue(const TaskItem& task) const;
    Q_INVOKABLE static QString milestoneStatusLabel(const Milestone& milestone);
    Q_INVOKABLE static StatusTones::StatusTone milestoneTone(const Milestone& milestone);
    // Only a milestone that is not completed offers "标记完成".
    Q_INVOKABLE static bool canComplete(const Milestone& milestone);
    // The delete confirmation's question about that milestone.
    Q_INVOKABLE static QString deleteQuestion(const Milestone& milestone);
    // "42% · 1/3".
    Q_INVOKABLE static QString milestoneProgressText(const MilestoneOverview& overview);
    // "目标 2026.3.5".
    Q_INVOKABLE static QString milestoneTargetText(const Milestone& milestone);

    // Creates a milestone when `milestoneId` is empty, else updates that one.
    Q_INVOKABLE void saveMilestone(const QString& milestoneId, const MilestoneDraft& draft);
    Q_INVOKABLE void completeMilestone(const QString& milestoneId);
    Q_INVOKABLE void deleteMilestone(const QString& milestoneId);
    Q_INVOKABLE void setTaskCompleted(const QString& taskId, bool isCompleted);
    Q_INVOKABLE void deleteTask(const QString& taskId);
    // Opens the task editor; the new task joins the shown project.
    Q_INVOKABLE void createTask();
    // Loads the editor's choices, then opens it on the task; a failed load is a failed outcome.
    Q_INVOKABLE void editTask(const QString& taskId);

    Q_INVOKABLE void pullToRefresh();

private:
    std::optional<Milestone> milestone(const QString& id) const;
    std::optional<TaskItem> task(const QString& id) const;
    void runOperation(const QString& action, Action operation);
    // The milestones offered when a task is created here: the shown ones, in their order.
    QList<Milestone> shownMilestones() const;
    [[nodiscard]] QCoro::Task<> createInEditor();
    [[nodiscard]] QCoro::Task<> editInEditor(TaskItem task);
    // None when the editor was dismissed or went with the page.
    [[nodiscard]] QCoro::Task<std::optional<TaskEditorDraft>> draftFromEditor(TaskEditorModel::Options options);
    [[nodiscard]] QCoro::Task<> syncAndLoad();
    void showContents();

    ProjectDetailViewModel& viewModel_;
    std::shared_ptr<Clock> clock_;
    Action syncNow_;
    GadgetList<ProjectContentRow> contents_{this};
    TaskEditorHost taskEditor_{clock_};
};
