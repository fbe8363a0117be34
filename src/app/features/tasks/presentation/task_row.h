/*
 * Joins one task with texts prepared beforehand and shows both to QML as constant properties.
 * Whatever the task alone decides, such as its title or priority label, comes from a getter at
 * each read, while the labels that need other records or the current day are plain members filled
 * in by the code that builds the row.
 */
#pragma once

#include "features/tasks/model/task_item.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One row of the tasks page: the task and the labels its row shows, each empty when unknown.
struct TaskRow {
    Q_GADGET
    QML_VALUE_TYPE(taskRow)
    QML_UNCREATABLE("Rows come from the tasks page's controller.")

    Q_PROPERTY(QString taskId READ taskId CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString notes READ notes CONSTANT)
    Q_PROPERTY(bool isCompleted READ isCompleted CONSTANT)
    Q_PROPERTY(int priority READ priority CONSTANT)
    Q_PROPERTY(QString priorityLabel READ priorityLabel CONSTANT)
    Q_PROPERTY(QString dateLabel MEMBER dateLabel CONSTANT)
    Q_PROPERTY(QString projectName MEMBER projectName CONSTANT)
    Q_PROPERTY(QString milestoneTitle MEMBER milestoneTitle CONSTANT)
    Q_PROPERTY(QString contentTitle MEMBER contentTitle CONSTANT)

public:
    // TaskRowLabels::label fills these members by position. Four of them are strings in a row, so
    // a changed order would still compile and put texts under the wrong label.
    TaskItem task;
    QString dateLabel;
    QString projectName;
    QString milestoneTitle;
    QString contentTitle;

    QString taskId() const { return task.id; }
    QString title() const { return task.title; }
    QString notes() const { return task.notesText(); }
    bool isCompleted() const { return task.isCompleted; }
    int priority() const { return int(task.priority); }
    // "高优先级", "中优先级", "低优先级".
    QString priorityLabel() const { return labelOf(task.priority) + QStringLiteral("优先级"); }

    // Compares the labels as well as the task, so a renamed project makes a row differ even when
    // its task is unchanged.
    bool operator==(const TaskRow&) const = default;
};
