#pragma once

#include "features/tasks/model/task_item.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One task of the shown project as its row shows it: title, whether it is done, and the line
// under the title, which warns of an open task of an earlier day ("已逾期 · 2026.3.5", `overdue`)
// and otherwise tells its priority and day ("高优先级 · 2026.3.5").
struct ProjectTaskRow {
    Q_GADGET
    QML_VALUE_TYPE(projectTaskRow)
    QML_UNCREATABLE("Rows come from the project detail page controller.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isCompleted MEMBER isCompleted CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(bool overdue MEMBER overdue CONSTANT)

public:
    QString id;
    QString title;
    bool isCompleted = false;
    QString subtitle;
    bool overdue = false;

    // `today` is the local day the groups were formed on.
    static ProjectTaskRow of(const TaskItem& task, QDate today);

    friend bool operator==(const ProjectTaskRow&, const ProjectTaskRow&) = default;
};
