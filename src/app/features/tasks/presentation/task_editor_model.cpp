/*
 * Holds the state of one task editor opening, from the first values to the draft. The constructor
 * fills the selections from the task or the defaults, `start` loads the first milestones, and the
 * select methods adjust dependent choices before they signal `changed`. An empty string stands for
 * no selection until `submit` turns it into an absent link. Milestone loads run detached, so their
 * results are checked against the current selection before they are stored.
 */
#include "features/tasks/presentation/task_editor_model.h"

#include "core/platform/clock.h"
#include "core/view_model/choice.h"
#include "core/utils/detached_task.h"
#include "core/utils/ostrel_local_date.h"
#include "features/tasks/presentation/task_date_label.h"

#include <QPointer>

#include <algorithm>

namespace {

// Puts the "none" entry first with an empty id, the same value the selections use for nothing
// chosen; two items therefore give three entries.
template <typename Item, typename Text>
QVariantList choices(const QString& noneText, const QList<Item>& items, Text textOf)
{
    QList<Choice> entries{{QString(), noneText}};
    entries.reserve(items.size() + 1);
    for (const Item& item : items) {
        entries.append({item.id, textOf(item)});
    }
    return choiceList(entries);
}

std::optional<QString> linkOf(const QString& selection)
{
    return selection.isEmpty() ? std::nullopt : std::optional(selection);
}

} // namespace

TaskEditorModel::TaskEditorModel(Options options, std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent), options_(std::move(options)), clock_(std::move(clock))
{
    // Read from `options_`, since the parameter has already been moved from.
    const std::optional<TaskItem>& task = options_.task;
    scheduledDate_ = task ? task->scheduledDate : OstrelLocalDate::today(*clock_);
    priority_ = task ? task->priority : TaskPriority::medium;
    // The task's own project wins; `initialProjectId` fills in for a new task and also for a task
    // without a project.
    projectSelection_ = (task && task->projectId) ? *task->projectId : options_.initialProjectId.value_or(QString());
    milestoneSelection_ = task ? task->milestoneIdText() : QString();
    contentSelection_ = task ? task->contentIdText() : QString();
}

QString TaskEditorModel::dialogTitle() const
{
    return options_.task ? QStringLiteral("编辑任务") : QStringLiteral("新建任务");
}

QString TaskEditorModel::primaryText() const
{
    return options_.task ? QStringLiteral("保存") : QStringLiteral("创建");
}

QString TaskEditorModel::initialTitle() const
{
    return options_.task ? options_.task->title : QString();
}

QString TaskEditorModel::initialNotes() const
{
    return options_.task ? options_.task->notesText() : QString();
}

QVariantList TaskEditorModel::projectChoices() const
{
    return choices(QStringLiteral("不属于项目"), options_.projects, [](const Project& project) { return project.name; });
}

QVariantList TaskEditorModel::contentChoices() const
{
    return choices(QStringLiteral("不关联内容"), options_.contents, [](const ContentItem& item) { return item.title; });
}

QVariantList TaskEditorModel::milestoneChoices() const
{
    return choices(QStringLiteral("不属于里程碑"), milestones_, [](const Milestone& milestone) { return milestone.title; });
}

QString TaskEditorModel::dateLabel() const
{
    return taskDateLabel(scheduledDate_, OstrelLocalDate::today(*clock_));
}

QVariantList TaskEditorModel::priorityChoices() const
{
    QList<Choice> segments;
    // Follows the storage table, so the segments run low, medium, high with the values 0, 1, 2
    // that `choosePriority` takes back.
    for (const auto& [priority, key] : StorageNames<TaskPriority>::names) {
        segments.append({int(priority), labelOf(priority), QString::fromLatin1(key)});
    }
    return choiceList(segments);
}

void TaskEditorModel::choosePriority(int priority)
{
    const auto chosen = TaskPriority(priority);
    // The value comes from QML as a plain int, so the range is checked before it is stored: 3 or
    // -1 changes nothing.
    if (chosen != priority_ && priority >= int(TaskPriority::low) && priority <= int(TaskPriority::high)) {
        priority_ = chosen;
        emit changed();
    }
}

void TaskEditorModel::start()
{
    if (started_) {
        return;
    }
    // Set before the load begins, so showing the dialog again starts no second one.
    started_ = true;
    if (!projectSelection_.isEmpty()) {
        startDetached(loadMilestones(projectSelection_));
    }
}

void TaskEditorModel::selectProject(const QString& id)
{
    // Looked up before the selections change, to compare the item's project with the new one. An
    // id that is not among the offered items gives none, and that selection stays.
    const std::optional<ContentItem> content = contentById(contentSelection_);
    projectSelection_ = id;
    milestoneSelection_.clear();
    // Choosing no project has an empty id, so it also drops an item that belongs to a project.
    if (content && content->projectIdText() != id) {
        contentSelection_.clear();
    }
    emit changed();
    startDetached(loadMilestones(id));
}

void TaskEditorModel::selectMilestone(const QString& id)
{
    if (id != milestoneSelection_) {
        milestoneSelection_ = id;
        emit changed();
    }
}

void TaskEditorModel::selectContent(const QString& id)
{
    contentSelection_ = id;
    // Removing the content link leaves project and milestone as they are.
    if (id.isEmpty()) {
        emit changed();
        return;
    }
    const std::optional<ContentItem> content = contentById(id);
    // An item without a project, or an id not on offer, clears the project too.
    projectSelection_ = content ? content->projectIdText() : QString();
    // No milestone can stay without a project. With one, the chosen milestone is kept for now, and
    // `loadMilestones` drops it if the loaded list lacks it.
    if (projectSelection_.isEmpty()) {
        milestoneSelection_.clear();
    }
    emit changed();
    if (!projectSelection_.isEmpty()) {
        startDetached(loadMilestones(projectSelection_));
    }
}

void TaskEditorModel::pickDate(const QString& isoDate)
{
    const QDate picked = QDate::fromString(isoDate, Qt::ISODate);
    // Unreadable text parses to an invalid date; that and the day already chosen send no signal.
    if (picked.isValid() && picked != scheduledDate_) {
        scheduledDate_ = picked;
        emit changed();
    }
}

bool TaskEditorModel::submit(const QString& title, const QString& notes)
{
    const QString trimmedTitle = title.trimmed();
    titleError_ = trimmedTitle.isEmpty() ? QStringLiteral("请输入任务名称") : QString();
    // Sent on success as well, so that a message from an earlier attempt disappears.
    emit changed();
    if (!titleError_.isEmpty()) {
        return false;
    }
    // Texts are stored trimmed, so "  Buy  " becomes "Buy", and empty selections become absent
    // links.
    draft_ = TaskEditorDraft{trimmedTitle,           notes.trimmed(),
                             scheduledDate_,         priority_,
                             linkOf(projectSelection_), linkOf(milestoneSelection_),
                             linkOf(contentSelection_)};
    return true;
}

void TaskEditorModel::close()
{
    closed_ = true;
}

// Takes the id by value because the coroutine may still need it after the caller's string has
// changed or gone.
QCoro::Task<> TaskEditorModel::loadMilestones(QString projectId)
{
    if (projectId.isEmpty()) {
        if (!closed_) {
            milestones_.clear();
            emit changed();
        }
        co_return;
    }
    loadingMilestones_ = true;
    emit changed();
    QPointer<TaskEditorModel> alive(this);
    // A copy: the loader must outlive this model if the dialog closes while it runs.
    const MilestoneLoader loader = options_.loadMilestones;
    try {
        // A statement of its own: GCC 12 mishandles temporaries inside a co_await expression.
        auto loading = loader(projectId);
        // The model may be closed, moved to another project or destroyed during this wait.
        QList<Milestone> loaded = co_await std::move(loading);
        // `alive` must be tested first, since `acceptsLoadFor` reads members. If A was selected,
        // then B, a late answer for A fails the second test and B's list is untouched.
        if (alive && acceptsLoadFor(projectId)) {
            milestones_ = std::move(loaded);
            // A milestone chosen earlier survives only if the new list contains it, which is how
            // an edited task keeps its own on the first load.
            const bool kept = std::any_of(milestones_.cbegin(), milestones_.cend(),
                                          [this](const Milestone& milestone) { return milestone.id == milestoneSelection_; });
            if (!kept) {
                milestoneSelection_.clear();
            }
        }
    } catch (...) {
        // Not shown in the dialog: the list keeps what it had and the choice comes back.
    }
    // Checked again because a failed load arrives here too, possibly after the model is gone. An
    // outdated load must not end the loading state of the current one.
    if (alive && acceptsLoadFor(projectId)) {
        loadingMilestones_ = false;
        emit changed();
    }
}

// Returns a copy, or none for an empty or unknown id.
std::optional<ContentItem> TaskEditorModel::contentById(const QString& id) const
{
    if (id.isEmpty()) {
        return std::nullopt;
    }
    for (const ContentItem& item : options_.contents) {
        if (item.id == id) {
            return item;
        }
    }
    return std::nullopt;
}
