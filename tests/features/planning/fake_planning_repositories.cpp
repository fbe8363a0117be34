/*
 * Implements the fake repositories' calls on top of three helpers. A plain read records its
 * argument and hands back the scripted answer; a write goes through a coroutine that logs the
 * call, awaits the answer and then announces the changed data kinds, and removals also drop the
 * scripted value. Calls are recorded before their answer arrives, so a test can inspect them while
 * an operation is still pending.
 */
#include "fake_planning_repositories.h"

#include "features/content/model/content_data_kinds.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/tasks/model/task_data_kind.h"

#include <stdexcept>

namespace {

// Task and milestone writes also announce projects, so views that show project data hear of them
// too.
const DataKinds changedByTasks{taskDataKind, projectDataKind};
const DataKinds changedByMilestones{milestoneDataKind, projectDataKind};

// Logs the call, then answers as scripted.
template <typename T>
QCoro::Task<T> logged(QStringList& log, const QString& entry, ScriptedAnswers<T>& answers)
{
    // Not a coroutine: the entry is in the log by the time the caller gets the task, even if the
    // answer comes later or fails.
    log << entry;
    return answers.answer();
}

// Logs the call, answers as scripted and, when the answer is a success, announces `kinds`.
template <typename T>
QCoro::Task<T> written(QPointer<DataChanges> changes, DataKinds kinds, QStringList& log, const QString& entry,
                       ScriptedAnswers<T>& answers)
{
    // A scripted failure is rethrown here, so the announcement below is skipped. The entry
    // parameter is a reference to the caller's temporary; that works because a QCoro task starts
    // at once and the entry is used before the first suspension. The log and the answers are
    // references too and must live until the task ends.
    T answer = co_await logged(log, entry, answers);
    // The announcer may have been destroyed while the answer was pending; the pointer is then null
    // and the write still completes, without an announcement.
    if (changes) {
        changes->announce(kinds);
    }
    co_return answer;
}

// Turns a bool answer into a task without a result. The value is ignored, so a scripted false
// still counts as a successful removal; a failure passes through to whoever awaits.
QCoro::Task<> withoutValue(QCoro::Task<bool> answer)
{
    co_await std::move(answer);
}

} // namespace

QCoro::Task<std::optional<Project>> FakeProjectRepository::getById(QString id)
{
    return logged(log, QStringLiteral("getById:") + id, byId);
}

QCoro::Task<ProjectProgressSnapshot> FakeProjectRepository::getProgress(QString projectId)
{
    return logged(log, QStringLiteral("getProgress:") + projectId, progress);
}

QCoro::Task<Project> FakeProjectRepository::create(ProjectFields fields)
{
    return written(changes_, {projectDataKind}, log, QStringLiteral("create:") + fields.name, saved);
}

QCoro::Task<Project> FakeProjectRepository::update(QString id, ProjectFields fields)
{
    return written(changes_, {projectDataKind}, log, QStringLiteral("update:") + id + u':' + fields.name, saved);
}

QCoro::Task<> FakeProjectRepository::remove(QString id)
{
    // Removing a project announces tasks and content as well, unlike creating or updating one.
    return withoutValue(written(changes_, {projectDataKind, taskDataKind, contentDataKind}, log,
                                QStringLiteral("remove:") + id, removed));
}

QCoro::Task<QList<Milestone>> FakeMilestoneRepository::getForProject(QString projectId)
{
    // This read goes into its own list and not into the log, so tests that compare the log see
    // only writes.
    requestedProjects << projectId;
    return forProject.answer();
}

QCoro::Task<Milestone> FakeMilestoneRepository::create(QString projectId, MilestoneFields milestone)
{
    // The parameter is not called fields, as it is in the header, because that would hide the
    // member it is appended to.
    fields << milestone;
    return written(changes_, changedByMilestones, log, QStringLiteral("create:") + projectId + u':' + milestone.title,
                   saved);
}

QCoro::Task<Milestone> FakeMilestoneRepository::update(QString id, MilestoneFields milestone)
{
    fields << milestone;
    return written(changes_, changedByMilestones, log, QStringLiteral("update:") + id + u':' + milestone.title, saved);
}

QCoro::Task<> FakeMilestoneRepository::remove(QString id)
{
    // Removal is the one milestone write that announces tasks too.
    return withoutValue(written(changes_, changedByMilestones + DataKinds{taskDataKind}, log,
                                QStringLiteral("remove:") + id, removed));
}

QCoro::Task<QList<TaskItem>> FakeTaskRepository::getForDate(QDate date)
{
    requestedDates << date;
    return forDate.answer();
}

QCoro::Task<QList<TaskItem>> FakeTaskRepository::getForContent(QString contentId)
{
    return logged(log, QStringLiteral("getForContent:") + contentId, forContent);
}

QCoro::Task<QList<TaskItem>> FakeTaskRepository::getForProject(QString)
{
    // The project id is discarded, so a test cannot tell from this fake which project was asked
    // for.
    return forProject.answer();
}

QCoro::Task<TaskItem> FakeTaskRepository::create(TaskCreateInput input)
{
    inputs << input;
    return written(changes_, changedByTasks, log, QStringLiteral("create:") + input.title, saved);
}

QCoro::Task<QList<TaskItem>> FakeTaskRepository::createMany(QList<TaskCreateInput> many)
{
    QStringList titles;
    for (const TaskCreateInput& input : many) {
        titles << input.title;
    }
    // Appends the inputs one by one, not as a nested list: two inputs titled A and B make the list
    // grow by two, while the log gains the single entry "createMany:A,B".
    inputs << many;
    return written(changes_, changedByTasks, log, QStringLiteral("createMany:") + titles.join(u','), createdMany);
}

QCoro::Task<TaskItem> FakeTaskRepository::update(QString id, TaskCreateInput input)
{
    inputs << input;
    return written(changes_, changedByTasks, log, QStringLiteral("update:") + id, saved);
}

QCoro::Task<TaskItem> FakeTaskRepository::setCompleted(QString id, bool isCompleted)
{
    const QString completion = isCompleted ? QStringLiteral(":true") : QStringLiteral(":false");
    // The log entry reads like "setCompleted:t1:true", so a test sees the direction of the change
    // as well as the id.
    return written(changes_, changedByTasks, log, QStringLiteral("setCompleted:") + id + completion, saved);
}

QCoro::Task<> FakeTaskRepository::remove(QString id)
{
    return withoutValue(written(changes_, changedByTasks, log, QStringLiteral("remove:") + id, removed));
}

QCoro::Task<QList<ContentItem>> FakeContentRepository::getForProject(QString projectId)
{
    requestedProjects << projectId;
    return forProject.answer();
}

QCoro::Task<std::optional<ContentItem>> FakeContentRepository::getById(QString id)
{
    requestedIds << id;
    return byId.answer();
}

QCoro::Task<ContentItem> FakeContentRepository::create(ContentCreateInput input)
{
    return written(changes_, {contentDataKind}, log, QStringLiteral("create:") + input.title, saved);
}

QCoro::Task<ContentIngestionResult> FakeContentRepository::createFromDraft(ContentDraft, QString)
{
    // The co_return after the throw is never reached, but it makes this function a coroutine. The
    // exception is therefore kept in the task and surfaces when the caller awaits it, not at the
    // call itself.
    throw std::logic_error("FakeContentRepository does not create from drafts");
    co_return ContentIngestionResult{};
}

QCoro::Task<ContentItem> FakeContentRepository::updateAsset(QString id, ContentAssetInput input)
{
    assets << input;
    // An asset update announces three kinds, while a stage change announces content alone.
    return written(changes_, {contentDataKind, taskDataKind, projectDataKind}, log,
                   QStringLiteral("updateAsset:") + id, saved);
}

QCoro::Task<ContentItem> FakeContentRepository::setStage(QString id, ContentStage stage)
{
    return written(changes_, {contentDataKind}, log, QStringLiteral("setStage:") + id + u':' + toStorage(stage), saved);
}

QCoro::Task<> FakeContentRepository::remove(QString id)
{
    return withoutValue(
        written(changes_, {contentDataKind, taskDataKind}, log, QStringLiteral("remove:") + id, removed));
}
