#pragma once

#include "features/content/model/content_item.h"
#include "features/projects/model/milestone.h"
#include "features/projects/model/project.h"
#include "features/tasks/model/task_item.h"
#include "features/tasks/presentation/task_row.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

// Labels tasks as the tasks page's rows, with their day and the names of their project, milestone
// and content item. It keeps the rows of the last few lists it labelled, so a list shown again (a
// switch back to a filter) costs no labelling; new names or a new day drop them.
class TaskRowLabels {
public:
    struct Names {
        QList<Project> projects;
        QList<Milestone> milestones;
        QList<ContentItem> contents;

        bool operator==(const Names&) const = default;
    };

    QList<TaskRow> rowsOf(const QList<TaskItem>& tasks, const Names& names, QDate today);

private:
    struct Labelled {
        QList<TaskItem> tasks;
        QList<TaskRow> rows;
    };

    void useNames(const Names& names, QDate today);
    QList<TaskRow> label(const QList<TaskItem>& tasks) const;

    Names names_;
    QDate today_;
    QHash<QString, QString> projectNames_;
    QHash<QString, QString> milestoneTitles_;
    QHash<QString, QString> contentTitles_;
    // Newest last.
    QList<Labelled> kept_;
};
