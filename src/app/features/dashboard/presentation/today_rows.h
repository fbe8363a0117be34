#pragma once

#include "features/content/model/content_item.h"
#include "features/dashboard/model/today_overview.h"
#include "features/projects/model/milestone.h"
#include "features/projects/model/project.h"
#include "features/tasks/model/task_item.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class TodayViewModel;

// The rows of the Today page as it shows them: each value carries the texts the page draws, worked
// out once from the view model's groups and look-ups, so no delegate looks anything up.

// A task of one of the three execution groups.
struct TodayTaskRow {
    Q_GADGET
    QML_VALUE_TYPE(todayTaskRow)
    QML_UNCREATABLE("Rows come from the Today page's controller.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isCompleted MEMBER isCompleted CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)

public:
    QString id;
    QString title;
    bool isCompleted = false;
    // The priority label, then the project, milestone and content names that the overview holds.
    QString detail;

    bool operator==(const TodayTaskRow&) const = default;
};

// An important task or a milestone of the next three days.
struct TodayUpcomingRow {
    Q_GADGET
    QML_VALUE_TYPE(todayUpcomingRow)
    QML_UNCREATABLE("Rows come from the Today page's controller.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(bool isMilestone MEMBER isMilestone CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)

public:
    QString id;
    bool isMilestone = false;
    QString title;
    // The day ("明天", "后天" or "3月14日"), then the project's name when the overview holds it.
    QString detail;

    bool operator==(const TodayUpcomingRow&) const = default;
};

// A content item planned for recording or publishing today.
struct TodayContentRow {
    Q_GADGET
    QML_VALUE_TYPE(todayContentRow)
    QML_UNCREATABLE("Rows come from the Today page's controller.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString platforms MEMBER platforms CONSTANT)

public:
    QString id;
    QString title;
    // The display platforms' labels joined by "、" ("抖音、小红书").
    QString platforms;

    bool operator==(const TodayContentRow&) const = default;
};

// An active project's card.
struct TodayProjectCard {
    Q_GADGET
    QML_VALUE_TYPE(todayProjectCard)
    QML_UNCREATABLE("Cards come from the Today page's controller.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(int progress MEMBER progress CONSTANT)
    Q_PROPERTY(QString progressText MEMBER progressText CONSTANT)
    Q_PROPERTY(bool hasTasksToday MEMBER hasTasksToday CONSTANT)

public:
    QString id;
    QString name;
    int progress = 0;
    // "自动进度 40%".
    QString progressText;
    bool hasTasksToday = false;

    bool operator==(const TodayProjectCard&) const = default;
};

namespace today_rows {

// Makes the row of a task that `overview` holds, given as a pointer into its tasks. It keeps a copy
// of the overview, which shares the tasks' storage and so keeps the pointers valid however the
// view model's own overview is replaced.
std::function<TodayTaskRow(const TaskItem* const&)> taskRowMaker(TodayOverview overview);
// The important tasks first, then the milestones, each in the view model's order.
QList<TodayUpcomingRow> upcomingRows(const TodayViewModel& viewModel);
QList<TodayContentRow> contentRows(const QList<ContentItem>& items);
QList<TodayProjectCard> projectCards(const TodayViewModel& viewModel);

} // namespace today_rows
