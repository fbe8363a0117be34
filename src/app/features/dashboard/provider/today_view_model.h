#pragma once

#include "core/view_model/user_data_view_model.h"
#include "features/dashboard/model/today_overview.h"
#include "features/tasks/model/task_create_input.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;
class TaskChangeService;
class TodayRepository;

// The state of the Today page: the signed-in user's overview and the groups derived from it. Each
// group getter derives afresh from the overview against today's local calendar day at the moment
// of the read; the page's list models hold the groups as of the last load (or sign-out). A load
// replaces the whole overview or, on a failure, keeps the previous one and the failure. It follows
// the session and the announced changes of tasks, projects, milestones and content items like
// every list view model: signing out empties it, another user gets their own overview, and every
// announcement of what it shows reloads. Its task changes are the Today page's entry to the task
// change service, one at a time (a change asked for while one runs is dropped without a failure);
// each successful one waits for the reload that follows; a failed one reaches its caller and
// reloads nothing.
class TodayViewModel final : public UserDataViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Today page gets its view model from the wiring list.")

public:
    // Loads at once when a user is signed in.
    TodayViewModel(CurrentUserSource& currentUser, TodayRepository& repository, TaskChangeService& taskChanges,
                   DataChanges& changes, std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    const TodayOverview& overview() const { return overview_; }

    QList<TaskItem> overdueTasks() const;
    QList<TaskItem> todayPendingTasks() const;
    QList<TaskItem> todayCompletedTasks() const;
    QList<TaskItem> importantTasksDueSoon() const;
    QList<Milestone> milestonesDueSoon() const;
    QList<ContentItem> plannedRecordingToday() const;
    QList<ContentItem> plannedPublishingToday() const;
    QList<Project> activeProjects() const;
    QSet<QString> projectIdsWithTasksToday() const;
    // The local calendar day the groups are derived against, read from the clock now.
    QDate today() const;

    // Over the loaded overview; none when nothing matches (the first match wins).
    std::optional<QString> projectName(const QString& projectId) const;
    std::optional<QString> contentTitle(const QString& contentId) const;
    std::optional<QString> milestoneTitle(const QString& milestoneId) const;
    // The project's milestones in overview order: the task editor's choices on the Today page.
    QList<Milestone> milestonesForProject(const QString& projectId) const;

    [[nodiscard]] QCoro::Task<> createTask(TaskCreateInput input);
    [[nodiscard]] QCoro::Task<> updateTask(QString id, TaskCreateInput input);
    [[nodiscard]] QCoro::Task<> deleteTask(TaskItem task);
    [[nodiscard]] QCoro::Task<> setTaskCompleted(TaskItem task, bool isCompleted);

protected:
    QCoro::Task<> fetchForUser(UserLoad load) override;
    void forgetUserData() override;

private:
    TodayRepository& repository_;
    TaskChangeService& taskChanges_;
    std::shared_ptr<Clock> clock_;
    TodayOverview overview_;
};
