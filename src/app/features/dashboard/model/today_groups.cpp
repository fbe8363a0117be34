/*
 * Picks the Today groups out of one overview by filtering its lists against a given day. Each task
 * group is worked out once, as ordered pointers into the overview's tasks; the list version copies
 * what those pointers name, so both forms agree on members and order. Milestones and projects are
 * filtered first and then sorted, while content items keep the overview's order.
 */
#include "features/dashboard/model/today_groups.h"

#include "features/tasks/model/task_timing.h"
#include "features/tasks/provider/task_display_order.h"

#include <algorithm>
#include <iterator>

namespace today_groups {

namespace {

// Keeps the input order, which the stable sorts below rely on for ties.
template <typename Value, typename Predicate>
QList<Value> where(const QList<Value>& values, Predicate matches)
{
    QList<Value> selected;
    std::copy_if(values.cbegin(), values.cend(), std::back_inserter(selected), matches);
    return selected;
}

} // namespace

bool isDueSoon(QDate date, QDate today)
{
    // With today at 10 March, the 11th, 12th and 13th pass; the 10th and the 14th do not.
    return date > today && date <= today.addDays(dueSoonDays);
}

std::vector<const TaskItem*> overdueTaskOrder(const TodayOverview& overview, QDate today)
{
    return displayOrderOf(overview.tasks(), HasTiming{TaskTiming::overdue, today});
}

std::vector<const TaskItem*> pendingTaskOrder(const TodayOverview& overview, QDate today)
{
    return displayOrderOf(overview.tasks(), HasTiming{TaskTiming::today, today});
}

std::vector<const TaskItem*> completedTaskOrder(const TodayOverview& overview, QDate today)
{
    return displayOrderOf(overview.tasks(), CompletedOn(today));
}

QList<TaskItem> overdueTasks(const TodayOverview& overview, QDate today)
{
    return copiesOf(overdueTaskOrder(overview, today));
}

QList<TaskItem> pendingTasks(const TodayOverview& overview, QDate today)
{
    return copiesOf(pendingTaskOrder(overview, today));
}

QList<TaskItem> completedTasks(const TodayOverview& overview, QDate today)
{
    return copiesOf(completedTaskOrder(overview, today));
}

QList<TaskItem> importantTasksDueSoon(const TodayOverview& overview, QDate today)
{
    // Since isDueSoon leaves out today itself, a high priority task scheduled today is not listed
    // here as well as among the pending ones.
    return inDisplayOrder(overview.tasks(), [today](const TaskItem& task) {
        return !task.isCompleted && task.priority == TaskPriority::high && isDueSoon(task.scheduledDate, today);
    });
}

QList<Milestone> milestonesDueSoon(const TodayOverview& overview, QDate today)
{
    // The date is tested before it is dereferenced, and a milestone without one is dropped here.
    QList<Milestone> dueSoon = where(overview.milestones(), [today](const Milestone& milestone) {
        return milestone.status != MilestoneStatus::completed && milestone.targetDate
               && isDueSoon(*milestone.targetDate, today);
    });
    // Both dates can be dereferenced because the filter above kept only milestones that have one.
    // Equal dates stay in overview order.
    std::stable_sort(dueSoon.begin(), dueSoon.end(),
                     [](const Milestone& a, const Milestone& b) { return *a.targetDate < *b.targetDate; });
    return dueSoon;
}

QList<ContentItem> plannedRecording(const TodayOverview& overview, QDate today)
{
    // Only an exact match counts, so an item planned for yesterday and still unrecorded is not
    // carried over to today.
    return where(overview.contents(), [today](const ContentItem& item) {
        return (item.stage == ContentStage::idea || item.stage == ContentStage::awaitingRecording)
               && item.plannedRecordDate == today;
    });
}

QList<ContentItem> plannedPublishing(const TodayOverview& overview, QDate today)
{
    return where(overview.contents(), [today](const ContentItem& item) {
        return item.stage == ContentStage::awaitingPublish && item.plannedPublishAt == today;
    });
}

QList<Project> activeProjects(const TodayOverview& overview)
{
    QList<Project> active =
        where(overview.projects(), [](const Project& project) { return project.status == ProjectStatus::active; });
    // Greater-than puts the latest update first; projects updated at the same instant keep their
    // overview order.
    std::stable_sort(active.begin(), active.end(),
                     [](const Project& a, const Project& b) { return a.updatedAt > b.updatedAt; });
    return active;
}

QSet<QString> projectIdsOf(const QList<TaskItem>& tasks)
{
    QSet<QString> ids;
    for (const TaskItem& task : tasks) {
        // Three tasks, two in project p1 and one without a project, give just {p1}.
        if (task.projectId) {
            ids.insert(*task.projectId);
        }
    }
    return ids;
}

} // namespace today_groups
