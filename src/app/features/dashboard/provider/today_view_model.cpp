/*
 * Holds one loaded overview and answers the page's questions from it. The date-based getters hand
 * it to the grouping functions with the current day and cache nothing, so their answers can change
 * at midnight without a load. Changes go out through mutate to the task change service and never
 * edit the overview here. Only fetchForUser and forgetUserData replace it, both as a whole.
 */
#include "features/dashboard/provider/today_view_model.h"

#include "core/utils/ostrel_local_date.h"
#include "features/content/model/content_data_kinds.h"
#include "features/dashboard/model/today_groups.h"
#include "features/dashboard/repository/today_repository.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/tasks/model/task_data_kind.h"
#include "features/tasks/service/task_change_service.h"

#include <algorithm>
#include <utility>

TodayViewModel::TodayViewModel(CurrentUserSource& currentUser, TodayRepository& repository,
                               TaskChangeService& taskChanges, DataChanges& changes, std::shared_ptr<Clock> clock,
                               QObject* parent)
    : UserDataViewModel(currentUser, changes, {taskDataKind, projectDataKind, milestoneDataKind, contentDataKind},
                        parent)
    , repository_(repository)
    , taskChanges_(taskChanges)
    , clock_(std::move(clock))
{
    // Comes last because it may start a load at once. That load needs this class's fetchForUser
    // and its members, neither of which is available while the base constructor runs.
    followSession();
}

QDate TodayViewModel::today() const
{
    return OstrelLocalDate::today(*clock_);
}

QList<TaskItem> TodayViewModel::overdueTasks() const
{
    return today_groups::overdueTasks(overview_, today());
}

QList<TaskItem> TodayViewModel::todayPendingTasks() const
{
    return today_groups::pendingTasks(overview_, today());
}

QList<TaskItem> TodayViewModel::todayCompletedTasks() const
{
    return today_groups::completedTasks(overview_, today());
}

QList<TaskItem> TodayViewModel::importantTasksDueSoon() const
{
    return today_groups::importantTasksDueSoon(overview_, today());
}

QList<Milestone> TodayViewModel::milestonesDueSoon() const
{
    return today_groups::milestonesDueSoon(overview_, today());
}

QList<ContentItem> TodayViewModel::plannedRecordingToday() const
{
    return today_groups::plannedRecording(overview_, today());
}

QList<ContentItem> TodayViewModel::plannedPublishingToday() const
{
    return today_groups::plannedPublishing(overview_, today());
}

QList<Project> TodayViewModel::activeProjects() const
{
    return today_groups::activeProjects(overview_);
}

QSet<QString> TodayViewModel::projectIdsWithTasksToday() const
{
    // Built from the pending group alone, so a task found only in the overdue or completed group
    // does not put its project in the set.
    return today_groups::projectIdsOf(todayPendingTasks());
}

std::optional<QString> TodayViewModel::projectName(const QString& projectId) const
{
    return overview_.projectName(projectId);
}

std::optional<QString> TodayViewModel::contentTitle(const QString& contentId) const
{
    return overview_.contentTitle(contentId);
}

std::optional<QString> TodayViewModel::milestoneTitle(const QString& milestoneId) const
{
    return overview_.milestoneTitle(milestoneId);
}

QList<Milestone> TodayViewModel::milestonesForProject(const QString& projectId) const
{
    QList<Milestone> milestones;
    // Gives an empty list when the project has no milestones or the id is unknown.
    std::copy_if(overview_.milestones().cbegin(), overview_.milestones().cend(), std::back_inserter(milestones),
                 [&projectId](const Milestone& milestone) { return milestone.projectId == projectId; });
    return milestones;
}

QCoro::Task<> TodayViewModel::createTask(TaskCreateInput input)
{
    // This function is no coroutine, so its parameter is gone once it returns; the lambda keeps
    // its own copy for work that may still be running. The value that create yields is dropped, as
    // the page takes the new state from the reload.
    return mutate([this, input] { return discardResult(taskChanges_.create(input)); });
}

QCoro::Task<> TodayViewModel::updateTask(QString id, TaskCreateInput input)
{
    return mutate([this, id, input] { return discardResult(taskChanges_.update(id, input)); });
}

QCoro::Task<> TodayViewModel::deleteTask(TaskItem task)
{
    // Only the id is taken along, so the other fields of the passed task may be out of date
    // without effect.
    return mutate([this, id = task.id] { return taskChanges_.remove(id); });
}

QCoro::Task<> TodayViewModel::setTaskCompleted(TaskItem task, bool isCompleted)
{
    // Passes the wanted state rather than a flip, so asking twice for true still asks for true.
    return mutate(
        [this, id = task.id, isCompleted] { return discardResult(taskChanges_.setCompleted(id, isCompleted)); });
}

QCoro::Task<> TodayViewModel::fetchForUser(UserLoad load)
{
    // Loaded into a local first: when the read throws, the assignment below is not reached and the
    // previous overview stays.
    TodayOverview loaded = co_await repository_.getOverview();
    // Asked after the wait, since the session may have changed meanwhile. A refused result is
    // dropped and overview_ stays untouched.
    if (load.mayStore()) {
        overview_ = std::move(loaded);
    }
}

void TodayViewModel::forgetUserData()
{
    // Replacing the whole value clears the groups and the name look-ups together, as they all read
    // from it.
    overview_ = TodayOverview();
}
