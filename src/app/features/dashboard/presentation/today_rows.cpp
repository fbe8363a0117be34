/*
 * Flattens tasks, milestones, content items and projects into row values whose display texts are
 * already complete. Ids become names through look-ups that may find nothing, and such gaps are
 * left out of the joined text. Task rows need only an overview, while the upcoming rows and
 * project cards ask the view model for its groups, which are derived again at each call.
 */
#include "features/dashboard/presentation/today_rows.h"

#include "features/dashboard/presentation/relative_date_label.h"
#include "features/dashboard/provider/today_view_model.h"

#include <QStringList>

namespace today_rows {

namespace {

const QString separator = QStringLiteral(" · ");

// `first`, then each name that was found, joined by " · ".
QString joined(QString first, std::initializer_list<std::optional<QString>> names)
{
    // The first text is kept even when empty. With "A" and the names none, "B", none the result is
    // "A · B", so a gap leaves no stray separator.
    QStringList parts{std::move(first)};
    for (const std::optional<QString>& name : names) {
        if (name) {
            parts << *name;
        }
    }
    return parts.join(separator);
}

std::optional<QString> nameOfProject(const TodayOverview& overview, const std::optional<QString>& projectId)
{
    // No id and an id the overview does not know both end as none, which the joined text treats
    // alike.
    return projectId ? overview.projectName(*projectId) : std::nullopt;
}

TodayTaskRow taskRow(const TaskItem& task, const TodayOverview& overview)
{
    const std::optional<QString> milestone = task.milestoneId ? overview.milestoneTitle(*task.milestoneId) : std::nullopt;
    const std::optional<QString> content = task.contentId ? overview.contentTitle(*task.contentId) : std::nullopt;
    return {task.id, task.title, task.isCompleted,
            joined(labelOf(task.priority), {nameOfProject(overview, task.projectId), milestone, content})};
}

} // namespace

std::function<TodayTaskRow(const TaskItem* const&)> taskRowMaker(TodayOverview overview)
{
    // The pointer is dereferenced unchecked, so it must not be null.
    return [overview = std::move(overview)](const TaskItem* const& task) { return taskRow(*task, overview); };
}

QList<TodayUpcomingRow> upcomingRows(const TodayViewModel& viewModel)
{
    // Read once so that all labels in the list count from the same day.
    const QDate today = viewModel.today();
    QList<TodayUpcomingRow> rows;
    for (const TaskItem& task : viewModel.importantTasksDueSoon()) {
        rows << TodayUpcomingRow{task.id, false, task.title,
                                 joined(relativeDateLabel(task.scheduledDate, today),
                                        {nameOfProject(viewModel.overview(), task.projectId)})};
    }
    for (const Milestone& milestone : viewModel.milestonesDueSoon()) {
        // The target date is dereferenced unchecked, so this relies on milestonesDueSoon returning
        // only milestones that have one.
        rows << TodayUpcomingRow{milestone.id, true, milestone.title,
                                 joined(relativeDateLabel(*milestone.targetDate, today),
                                        {viewModel.projectName(milestone.projectId)})};
    }
    return rows;
}

QList<TodayContentRow> contentRows(const QList<ContentItem>& items)
{
    QList<TodayContentRow> rows;
    rows.reserve(items.size());
    for (const ContentItem& item : items) {
        QStringList platforms;
        for (ContentPlatform platform : item.displayPlatforms()) {
            platforms << labelOf(platform);
        }
        // An item without display platforms gets an empty text.
        rows << TodayContentRow{item.id, item.title, platforms.join(QStringLiteral("、"))};
    }
    return rows;
}

QList<TodayProjectCard> projectCards(const TodayViewModel& viewModel)
{
    // Taken once before the loop, so the tasks are not grouped again for each project.
    const QSet<QString> withTasksToday = viewModel.projectIdsWithTasksToday();
    QList<TodayProjectCard> cards;
    for (const Project& project : viewModel.activeProjects()) {
        // Only %1 is a place marker; the last percent sign has no digit after it and stays as
        // text.
        cards << TodayProjectCard{project.id, project.name, project.progress,
                                  QStringLiteral("自动进度 %1%").arg(project.progress),
                                  withTasksToday.contains(project.id)};
    }
    return cards;
}

} // namespace today_rows
