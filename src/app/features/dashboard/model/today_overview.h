#pragma once

#include "features/content/model/content_item.h"
#include "features/projects/model/milestone.h"
#include "features/projects/model/project.h"
#include "features/tasks/model/task_item.h"

#include <QList>

// A snapshot of everything the Today view draws from, for one user: the tasks, projects and
// content items (with their visible publications) as their repositories list them, and the
// milestones of those projects, project after project in the order of `projects`. It filters
// nothing by date; the Today view model derives its groups from it. Readers get the lists as
// const references and cannot change a held overview. A default one is empty.
class TodayOverview {
public:
    TodayOverview() = default;
    TodayOverview(QList<TaskItem> tasks, QList<Project> projects, QList<ContentItem> contents,
                  QList<Milestone> milestones)
        : tasks_(std::move(tasks))
        , projects_(std::move(projects))
        , contents_(std::move(contents))
        , milestones_(std::move(milestones))
    {
    }

    const QList<TaskItem>& tasks() const { return tasks_; }
    const QList<Project>& projects() const { return projects_; }
    const QList<ContentItem>& contents() const { return contents_; }
    const QList<Milestone>& milestones() const { return milestones_; }

private:
    QList<TaskItem> tasks_;
    QList<Project> projects_;
    QList<ContentItem> contents_;
    QList<Milestone> milestones_;
};
