#pragma once

#include "features/dashboard/model/today_overview.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <vector>

// The groups the Today page shows, derived from an overview against a given local calendar day.
// Days are counted on the calendar (QDate::addDays), so a daylight-saving change never drops or
// doubles one; planned content days are calendar days and compare as such in every zone. Task
// groups come in display order (earlier day, then higher priority first).
namespace today_groups {

// The days after today that "due soon" covers: tomorrow, the day after and the third day.
inline constexpr int dueSoonDays = 3;

// After `today` and at most `dueSoonDays` calendar days later.
bool isDueSoon(QDate date, QDate today);

// Open, scheduled before today.
QList<TaskItem> overdueTasks(const TodayOverview& overview, QDate today);
// Open, scheduled today.
QList<TaskItem> pendingTasks(const TodayOverview& overview, QDate today);
// Completed on today's local day, whatever the scheduled day.
QList<TaskItem> completedTasks(const TodayOverview& overview, QDate today);
// The same three groups as pointers into the overview's tasks, for a caller that keeps the overview
// and so need not copy the tasks.
std::vector<const TaskItem*> overdueTaskOrder(const TodayOverview& overview, QDate today);
std::vector<const TaskItem*> pendingTaskOrder(const TodayOverview& overview, QDate today);
std::vector<const TaskItem*> completedTaskOrder(const TodayOverview& overview, QDate today);
// Open, high priority, due soon.
QList<TaskItem> importantTasksDueSoon(const TodayOverview& overview, QDate today);
// Not completed, with a target date that is due soon; by target date.
QList<Milestone> milestonesDueSoon(const TodayOverview& overview, QDate today);
// In stage idea or awaiting recording and planned to be recorded today; in overview order.
QList<ContentItem> plannedRecording(const TodayOverview& overview, QDate today);
// Awaiting publishing and planned to be published today; in overview order.
QList<ContentItem> plannedPublishing(const TodayOverview& overview, QDate today);
// Status active, most recently updated first.
QList<Project> activeProjects(const TodayOverview& overview);
// The projects of the tasks that are set.
QSet<QString> projectIdsOf(const QList<TaskItem>& tasks);

} // namespace today_groups
