#pragma once

#include "../dashboard/today_fixture.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/projects/provider/milestones_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/tasks/presentation/tasks_page_controller.h"
#include "features/tasks/provider/tasks_view_model.h"

#include <memory>

// The tasks page's view models over the scripted repositories, signed in as user A on
// 2025-03-03, with a sync pass that a test can make fail, and the page's controller.
struct TasksPageFixture : TodayFixture {
    TasksPageFixture();
    ~TasksPageFixture();

    // Gives the repositories' answers to every view model and waits for their loads.
    void reloadAll();

    std::unique_ptr<TasksViewModel> tasksViewModel;
    std::unique_ptr<TodayViewModel> todayViewModel;
    std::unique_ptr<ProjectsViewModel> projectsViewModel;
    std::unique_ptr<MilestonesViewModel> milestonesViewModel;
    int syncCalls = 0;
    bool syncFails = false;
    QList<ContentItem> contentItems;
    std::unique_ptr<TasksPageController> controller;
};

// Two projects (p1, p2) with milestone m1 of p1 and content c1 of p1; today's tasks: "a" (high,
// of p1, m1 and c1, with notes), "b" (low, no links), an open task tomorrow and one completed
// today.
void seedWeek(TasksPageFixture& fixture);
