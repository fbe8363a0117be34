/*
 * Loads everything the detail page of one content item shows and runs the changes made from it. A
 * load goes from fetch to readAll, which gathers all parts in a Loaded without touching the view
 * model; fetch then moves them into the members in one go. Saving and the task operations wrap
 * their repository or service call in a closure and pass it to runSingleFlight, which guards it
 * with a flag and waits for the reload. New production tasks are first checked against the loaded
 * item and milestones.
 */
#include "features/content/provider/content_detail_view_model.h"

#include "core/utils/errors.h"
#include "core/utils/first_failure.h"
#include "core/utils/life_guard.h"
#include "features/auth/provider/user_session.h"
#include "features/content/model/content_data_kinds.h"
#include "features/content/repository/content_repository.h"
#include "features/content/repository/content_source_repository.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/projects/repository/milestone_repository.h"
#include "features/projects/repository/project_repository.h"
#include "features/tasks/model/task_data_kind.h"
#include "features/tasks/repository/task_repository.h"
#include "features/tasks/service/task_change_service.h"

#include <algorithm>

// The result of one complete load, kept apart from the members so that a partly failed or stale
// load leaves no mix of old and new parts.
struct ContentDetailViewModel::Loaded {
    ContentItem item;
    QList<Project> projects;
    QList<Milestone> milestones;
    QList<TaskItem> tasks;
    std::optional<ContentSource> source;
};

namespace {

// Lets an item without a project go through the same steps as one with a project: it gets an empty
// list and no repository call.
QCoro::Task<QList<Milestone>> milestonesOfProject(MilestoneRepository& milestones, std::optional<QString> projectId)
{
    if (!projectId) {
        co_return QList<Milestone>();
    }
    co_return co_await milestones.getForProject(*projectId);
}

} // namespace

ContentDetailViewModel::ContentDetailViewModel(UserSession& session, QString contentId, Repositories repositories,
                                               TaskChangeService& taskChanges, DataChanges& changes, QObject* parent)
    : PageDataViewModel(session, changes, {contentDataKind, projectDataKind, milestoneDataKind, taskDataKind}, parent)
    , contentId_(std::move(contentId))
    , repositories_(repositories)
    , taskChanges_(taskChanges)
{
}

QVariant ContentDetailViewModel::itemValue() const
{
    return item_ ? QVariant::fromValue(*item_) : QVariant();
}

QCoro::Task<> ContentDetailViewModel::fetch(PageLoad load)
{
    // readAll is static and takes its arguments by value, so it can go on after this object is
    // destroyed.
    std::optional<Loaded> loaded = co_await readAll(load, repositories_, contentId_);
    // No suspension follows this check, so the load cannot turn stale between the assignments.
    if (loaded && load.mayStore()) {
        item_ = std::move(loaded->item);
        projects_ = std::move(loaded->projects);
        milestones_ = std::move(loaded->milestones);
        taskList_.show(std::move(loaded->tasks));
        source_ = std::move(loaded->source);
    }
}

QCoro::Task<std::optional<ContentDetailViewModel::Loaded>> ContentDetailViewModel::readAll(
    PageLoad load, Repositories repositories, QString contentId)
{
    // The item is read first and alone, because its project id decides which milestones are read.
    std::optional<ContentItem> item = co_await repositories.contents.getById(contentId);
    if (!load.isNewest()) {
        co_return std::nullopt;
    }
    // Tested after staleness, so an outdated load ends quietly instead of reporting a missing
    // item.
    if (!item) {
        throw StateError(contentMissingMessage);
    }
    FirstFailure failures;
    // All four reads are requested before the first is awaited, so none has to wait for another's
    // result.
    auto projects = failures.watch(repositories.projects.getAll());
    auto tasks = failures.watch(repositories.tasks.getForContent(contentId));
    auto milestones = failures.watch(milestonesOfProject(repositories.milestones, item->projectId));
    auto source = failures.watch(repositories.sources.getForContent(contentId));
    std::optional<QList<Project>> loadedProjects = co_await std::move(projects);
    std::optional<QList<TaskItem>> loadedTasks = co_await std::move(tasks);
    std::optional<QList<Milestone>> loadedMilestones = co_await std::move(milestones);
    // The outer optional tells whether the read gave a result, the inner one whether the item has
    // an origin record.
    std::optional<std::optional<ContentSource>> loadedSource = co_await std::move(source);
    // Must come before the results are dereferenced below, which counts on every read having
    // succeeded.
    failures.rethrowFirst();
    co_return Loaded{*std::move(item), *std::move(loadedProjects), *std::move(loadedMilestones),
                     *std::move(loadedTasks), *std::move(loadedSource)};
}

// Leaves the two flags alone: an operation still running clears its own when it ends.
void ContentDetailViewModel::resetState()
{
    item_.reset();
    projects_.clear();
    milestones_.clear();
    taskList_.show({});
    source_.reset();
}

QCoro::Task<> ContentDetailViewModel::runSingleFlight(bool ContentDetailViewModel::*flag, Work work)
{
    // A dropped request completes normally, so the caller cannot tell it from one that ran.
    if (this->*flag) {
        co_return;
    }
    this->*flag = true;
    emit changed();
    // The page may be closed during either wait below; members may be touched afterwards only
    // while this guard holds.
    const LifeGuard alive(this);
    std::exception_ptr failure;
    try {
        co_await work();
        if (alive) {
            // Awaited inside the try, so the flag is also cleared when this wait throws.
            co_await reloadsSettled();
        }
    } catch (...) {
        // Kept until the flag is cleared, then rethrown, so a failed operation does not block the
        // next one. It reaches the caller even if the view model is gone.
        failure = std::current_exception();
    }
    if (alive) {
        this->*flag = false;
        emit changed();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<> ContentDetailViewModel::save(ContentAssetInput input)
{
    return runSingleFlight(&ContentDetailViewModel::isSaving_, [this, input] {
        return discardResult(repositories_.contents.updateAsset(contentId_, input));
    });
}

QList<TaskCreateInput> ContentDetailViewModel::productionTaskInputs(const ProductionTasks& request) const
{
    if (!item_) {
        throw StateError(notLoadedMessage);
    }
    if (request.steps.isEmpty()) {
        throw ArgumentError(QStringLiteral("taskTypes"), QStringLiteral("Select a task."), QVariantList());
    }
    if (!milestones_.isEmpty() && !request.milestoneId) {
        throw StateError(milestoneRequiredMessage);
    }
    // An empty milestone id matches no milestone, which is why the next check also asks whether
    // one was given. With no milestones loaded, any given id is refused as foreign.
    const bool knownMilestone = std::any_of(milestones_.cbegin(), milestones_.cend(), [&request](const Milestone& m) {
        return m.id == request.milestoneId;
    });
    if (request.milestoneId && !knownMilestone) {
        throw StateError(foreignMilestoneMessage);
    }
    QList<TaskCreateInput> inputs;
    // Walks the fixed list rather than the request, so the order chosen in the form has no effect
    // and a step listed twice gives one task.
    for (const ContentProductionTask step : allContentProductionTasks) {
        if (request.steps.contains(step)) {
            inputs << TaskCreateInput{
                .title = taskTitleOf(step),
                .scheduledDate = request.scheduledDate,
                .priority = request.priority,
                .projectId = item_->projectId,
                .contentId = item_->id,
                .milestoneId = request.milestoneId,
                .notes = QStringLiteral("Content：") + item_->title,
            };
        }
    }
    return inputs;
}

QCoro::Task<> ContentDetailViewModel::createProductionTasks(ProductionTasks request)
{
    // Checked before the flag is looked at, so an invalid request fails even while another task
    // operation runs, instead of being dropped.
    const QList<TaskCreateInput> inputs = productionTaskInputs(request);
    Work createTasks = [this, inputs] { return discardResult(taskChanges_.createMany(inputs)); };
    co_await runSingleFlight(&ContentDetailViewModel::isMutatingTasks_, std::move(createTasks));
}

QCoro::Task<> ContentDetailViewModel::updateTask(TaskItem task, TaskCreateInput input)
{
    // All task operations share this flag: a delete asked for during an update is dropped. The
    // closure holds its own copies of the id and input for as long as the work runs.
    return runSingleFlight(&ContentDetailViewModel::isMutatingTasks_,
                           [this, id = task.id, input] { return discardResult(taskChanges_.update(id, input)); });
}

QCoro::Task<> ContentDetailViewModel::setTaskCompleted(TaskItem task, bool isCompleted)
{
    return runSingleFlight(&ContentDetailViewModel::isMutatingTasks_, [this, id = task.id, isCompleted] {
        return discardResult(taskChanges_.setCompleted(id, isCompleted));
    });
}

QCoro::Task<> ContentDetailViewModel::deleteTask(TaskItem task)
{
    return runSingleFlight(&ContentDetailViewModel::isMutatingTasks_,
                           [this, id = task.id] { return taskChanges_.remove(id); });
}

QCoro::Task<QList<ContentItem>> ContentDetailViewModel::loadContentsForTaskEditor()
{
    // Bypasses runSingleFlight, so the pickers can load while a save or task operation is running.
    return repositories_.contents.getAll();
}

QCoro::Task<QList<Milestone>> ContentDetailViewModel::loadMilestonesForTaskEditor(QString projectId)
{
    return repositories_.milestones.getForProject(std::move(projectId));
}
