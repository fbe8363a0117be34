/*
 * Turns tasks into display rows by looking up their ids in three hash maps, and reuses earlier
 * rows where it can. A call first rebuilds the maps if the names or the day differ from the last
 * call, then searches the kept lists, and labels the tasks only on a miss. Maps, day and kept rows
 * have to change together, because the kept rows carry texts taken from the other two.
 */
#include "features/tasks/presentation/task_row_labels.h"

#include "features/tasks/presentation/task_date_label.h"

#include <algorithm>

namespace {

// The three lists of the filters and the day last shown.
constexpr qsizetype keptLists = 4;

template <typename Record, typename Text>
QHash<QString, QString> textsById(const QList<Record>& records, Text textOf)
{
    QHash<QString, QString> texts;
    texts.reserve(records.size());
    for (const Record& record : records) {
        // With a repeated id the later record's text replaces the earlier one.
        texts.insert(record.id, textOf(record));
    }
    return texts;
}

QString textFor(const QHash<QString, QString>& texts, const std::optional<QString>& id)
{
    // An absent id and an id without a record both give an empty string.
    return id ? texts.value(*id) : QString();
}

} // namespace

QList<TaskRow> TaskRowLabels::rowsOf(const QList<TaskItem>& tasks, const Names& names, QDate today)
{
    if (names != names_ || today != today_) {
        useNames(names, today);
    }
    // Held again even when equal: lists that share their data compare by address alone.
    names_ = names;
    const auto found =
        std::find_if(kept_.begin(), kept_.end(), [&](const Labelled& labelled) { return labelled.tasks == tasks; });
    if (found != kept_.end()) {
        found->tasks = tasks;
        return found->rows;
    }
    // Drops the list labelled longest ago, not the one least recently shown, since a hit does not
    // move its entry: with A, B, C and D kept, a fifth list removes A even if A was just returned.
    if (kept_.size() == keptLists) {
        kept_.removeFirst();
    }
    kept_.append({tasks, label(tasks)});
    return kept_.constLast().rows;
}

void TaskRowLabels::useNames(const Names& names, QDate today)
{
    today_ = today;
    projectNames_ = textsById(names.projects, [](const Project& project) { return project.name; });
    milestoneTitles_ = textsById(names.milestones, [](const Milestone& milestone) { return milestone.title; });
    contentTitles_ = textsById(names.contents, [](const ContentItem& item) { return item.title; });
    kept_.clear();
}

QList<TaskRow> TaskRowLabels::label(const QList<TaskItem>& tasks) const
{
    QList<TaskRow> rows;
    rows.reserve(tasks.size());
    for (const TaskItem& task : tasks) {
        rows.append({task, taskDateLabel(task.scheduledDate, today_), textFor(projectNames_, task.projectId),
                     textFor(milestoneTitles_, task.milestoneId), textFor(contentTitles_, task.contentId)});
    }
    return rows;
}
