/*
 * Builds the overview in two stages: tasks, projects and content items are read side by side, then
 * the milestones, which need the ids of the loaded projects. The user id taken at the start is
 * compared again after each stage. Each coroutine also holds a weak handle on the repository's
 * lifetime and tests it after waiting, before it touches a member.
 */
#include "features/dashboard/repository/session_today_repository.h"

#include "core/utils/errors.h"
#include "core/utils/first_failure.h"
#include "features/auth/provider/user_session.h"
#include "features/content/repository/content_repository.h"
#include "features/projects/repository/milestone_repository.h"
#include "features/projects/repository/project_repository.h"
#include "features/tasks/repository/task_repository.h"

#include <utility>

namespace {

// Checked at every resume point before the repository is touched: the app, which owns it, may
// have closed while a read ran.
void ensureAlive(const std::weak_ptr<bool>& alive)
{
    // Only the flag's lifetime counts; its value is not read.
    if (alive.expired()) {
        throw StateError(QStringLiteral("The Today repository was torn down."));
    }
}

} // namespace

SessionTodayRepository::SessionTodayRepository(UserSession& session, TaskRepository& tasks,
                                               ProjectRepository& projects, ContentRepository& contents,
                                               MilestoneRepository& milestones)
    : session_(session), tasks_(tasks), projects_(projects), contents_(contents), milestones_(milestones)
{
}

QCoro::Task<TodayOverview> SessionTodayRepository::getOverview()
{
    const QString userId = session_.requireCurrentUser().id;
    // A local copy lives in the coroutine's frame and can be tested after the repository is gone,
    // when reading alive_ itself would touch a destroyed object.
    const std::weak_ptr<bool> alive = alive_;
    FirstFailure failures;
    // All three getAll calls are made before the first co_await, so no read waits for another to
    // finish before it is started.
    auto tasks = failures.watch(tasks_.getAll());
    auto projects = failures.watch(projects_.getAll());
    auto contents = failures.watch(contents_.getAll());
    std::optional<QList<TaskItem>> loadedTasks = co_await std::move(tasks);
    std::optional<QList<Project>> loadedProjects = co_await std::move(projects);
    std::optional<QList<ContentItem>> loadedContents = co_await std::move(contents);
    // The optionals are dereferenced below without a check, which relies on this line throwing
    // when a read has failed.
    failures.rethrowFirst();
    // Must precede the session check, which reaches session_ through this object.
    ensureAlive(alive);
    requireSameSession(userId);
    // The projects are copied here, because the list itself is still needed for the overview
    // below.
    QList<Milestone> milestones = co_await readMilestones(*loadedProjects, userId);
    co_return TodayOverview(*std::move(loadedTasks), *std::move(loadedProjects), *std::move(loadedContents),
                            std::move(milestones));
}

// Takes its arguments by value, so they stay valid in the coroutine's frame across the wait.
QCoro::Task<QList<Milestone>> SessionTodayRepository::readMilestones(QList<Project> projects, QString userId)
{
    const std::weak_ptr<bool> alive = alive_;
    QList<QString> projectIds;
    projectIds.reserve(projects.size());
    for (const Project& project : projects) {
        projectIds << project.id;
    }
    QList<Milestone> milestones = co_await milestones_.getForProjects(std::move(projectIds));
    ensureAlive(alive);
    requireSameSession(userId);
    co_return milestones;
}

void SessionTodayRepository::requireSameSession(const QString& userId) const
{
    // A sign-out already throws inside requireCurrentUser; the comparison catches a switch to
    // another user.
    if (session_.requireCurrentUser().id != userId) {
        throw StateError(userChangedMessage);
    }
}
