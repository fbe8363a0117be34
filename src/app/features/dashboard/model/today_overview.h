#pragma once

#include "features/content/model/content_item.h"
#include "features/projects/model/milestone.h"
#include "features/projects/model/project.h"
#include "features/tasks/model/task_item.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// A snapshot of everything the Today view draws from, for one user: the tasks, projects and
// content items (with their visible publications) as their repositories list them, and the
// milestones of those projects, project after project in the order of `projects`. It filters
// nothing by date; the Today view model derives its groups from it. Readers get the lists as
// const references and cannot change a held overview. A default one is empty. Names are looked up
// by id through indexes made once, as every row of Today names its project, milestone and content.
class TodayOverview {
public:
    TodayOverview() = default;
    TodayOverview(QList<TaskItem> tasks, QList<Project> projects, QList<ContentItem> contents,
                  QList<Milestone> milestones)
        : tasks_(std::move(tasks))
        , projects_(std::move(projects))
        , contents_(std::move(contents))
        , milestones_(std::move(milestones))
        , projectNames_(indexed(projects_, &Project::name))
        , contentTitles_(indexed(contents_, &ContentItem::title))
        , milestoneTitles_(indexed(milestones_, &Milestone::title))
    {
    }

    const QList<TaskItem>& tasks() const { return tasks_; }
    const QList<Project>& projects() const { return projects_; }
    const QList<ContentItem>& contents() const { return contents_; }
    const QList<Milestone>& milestones() const { return milestones_; }

    // The name of the first project, content item or milestone with that id; none without one.
    std::optional<QString> projectName(const QString& id) const { return found(projectNames_, id); }
    std::optional<QString> contentTitle(const QString& id) const { return found(contentTitles_, id); }
    std::optional<QString> milestoneTitle(const QString& id) const { return found(milestoneTitles_, id); }

private:
    template <typename Value>
    static QHash<QString, QString> indexed(const QList<Value>& values, QString Value::*name)
    {
        QHash<QString, QString> names;
        names.reserve(values.size());
        for (const Value& value : values) {
            if (!names.contains(value.id)) {
                names.insert(value.id, value.*name);
            }
        }
        return names;
    }

    static std::optional<QString> found(const QHash<QString, QString>& names, const QString& id)
    {
        const auto name = names.constFind(id);
        return name == names.cend() ? std::nullopt : std::optional<QString>(*name);
    }

    QList<TaskItem> tasks_;
    QList<Project> projects_;
    QList<ContentItem> contents_;
    QList<Milestone> milestones_;
    QHash<QString, QString> projectNames_;
    QHash<QString, QString> contentTitles_;
    QHash<QString, QString> milestoneTitles_;
};
