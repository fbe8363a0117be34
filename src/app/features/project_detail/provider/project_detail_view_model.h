#pragma once

#include "core/view_model/page_data_view_model.h"
#include "features/content/model/content_item.h"
#include "features/planning/model/project_progress.h"
#include "features/project_detail/model/project_task_editor_options.h"
#include "features/projects/model/milestone.h"
#include "features/projects/model/milestone_fields.h"
#include "features/projects/model/milestone_overview.h"
#include "features/projects/model/project.h"
#include "features/tasks/model/task_create_input.h"
#include "features/tasks/model/task_item.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;
class ContentRepository;
class MilestoneRepository;
class ProjectRepository;
class TaskChangeService;
class TaskRepository;
class UserSession;

// The state of one project's detail page, created for one route and disposed with it: the project,
// its milestones (sort order, then creation), its tasks (scheduled day, then creation), its
// content items (most recently updated first) and a progress snapshot read without writing. The
// page's derived values (milestone overviews, the four task groups against today's date at the
// moment of the read, the progress summary) are computed at each read.
//
// A load stores everything together, or on a failure (the first one in time among its parallel
// reads, or a project that is not the user's) resets the state and keeps the failure. It loads
// again whenever projects, milestones, tasks or content items are announced as changed, wherever
// the change was made. Mutations run one at a time, pass their values unchanged to the milestone
// repository and the task change service, and wait for the reload that follows; their failures
// reach the caller.
class ProjectDetailViewModel final : public PageDataViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router creates a project detail view model for each detail route.")
    Q_PROPERTY(QString projectId READ projectId CONSTANT)
    Q_PROPERTY(QVariant project READ projectValue NOTIFY changed)
    Q_PROPERTY(QString projectProgressSummary READ projectProgressSummary NOTIFY changed)

public:
    static inline const QString projectMissingMessage = QStringLiteral("Project does not exist for this user.");

    struct Repositories {
        ProjectRepository& projects;
        MilestoneRepository& milestones;
        TaskRepository& tasks;
        ContentRepository& contents;
    };

    ProjectDetailViewModel(UserSession& session, QString projectId, Repositories repositories,
                           TaskChangeService& taskChanges, DataChanges& changes, std::shared_ptr<Clock> clock,
                           QObject* parent = nullptr);

    const QString& projectId() const { return projectId_; }
    const std::optional<Project>& project() const { return project_; }
    const QList<Milestone>& milestones() const { return milestones_; }
    const QList<TaskItem>& tasks() const { return tasks_; }
    const QList<ContentItem>& contents() const { return contents_; }
    const ProjectProgressSnapshot& progress() const { return progress_; }

    QList<MilestoneOverview> milestoneOverviews() const;
    QList<TaskItem> overdueTasks() const;
    QList<TaskItem> todayTasks() const;
    QList<TaskItem> upcomingTasks() const;
    QList<TaskItem> completedTasks() const;
    QString projectProgressSummary() const;
    // The same for QML.
    QVariant projectValue() const;

    // The new milestone goes after the loaded ones.
    [[nodiscard]] QCoro::Task<> createMilestone(QString title, std::optional<QString> description,
                                                MilestoneStatus status, std::optional<QDate> targetDate);
    [[nodiscard]] QCoro::Task<> updateMilestone(Milestone milestone, QString title, std::optional<QString> description,
                                                MilestoneStatus status, std::optional<QDate> targetDate);
    [[nodiscard]] QCoro::Task<> completeMilestone(Milestone milestone);
    [[nodiscard]] QCoro::Task<> deleteMilestone(Milestone milestone);
    // The task always belongs to this project, whatever project `input` names.
    [[nodiscard]] QCoro::Task<> createTask(TaskCreateInput input);
    // The input's project is kept: an edit may move the task to another project.
    [[nodiscard]] QCoro::Task<> updateTask(TaskItem task, TaskCreateInput input);
    [[nodiscard]] QCoro::Task<> deleteTask(TaskItem task);
    [[nodiscard]] QCoro::Task<> setTaskCompleted(TaskItem task, bool isCompleted);

    // For the task editor; no state change. A failure of either read reaches the caller.
    [[nodiscard]] QCoro::Task<ProjectTaskEditorOptions> loadTaskEditorOptions();
    [[nodiscard]] QCoro::Task<QList<Milestone>> loadMilestonesForTaskEditor(QString projectId);

protected:
    QCoro::Task<> fetch(PageLoad load) override;
    void resetState() override;

private:
    struct Loaded;

    // Nothing once `load` is stale after the first read: the view model may be gone by then, and the
    // repositories with the app that owns them.
    static QCoro::Task<std::optional<Loaded>> readAll(PageLoad load, Repositories repositories, QString projectId);
    int nextSortOrder() const;
    QDate today() const;

    const QString projectId_;
    Repositories repositories_;
    TaskChangeService& taskChanges_;
    std::shared_ptr<Clock> clock_;
    std::optional<Project> project_;
    QList<Milestone> milestones_;
    QList<TaskItem> tasks_;
    QList<ContentItem> contents_;
    ProjectProgressSnapshot progress_;
};
