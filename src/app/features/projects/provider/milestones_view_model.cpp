/*
 * Loads one project's milestones at a time and guards the shared list against late answers. Each
 * load takes a new number from loadGeneration_, and after the wait it may touch the list only if
 * that number is still the newest. A session change raises the number too, which makes a running
 * load stale. milestonesProjectId_ tells whose milestones are listed, while projectId_ tells whose
 * were asked for last; the two differ while a new project loads.
 */
#include "features/projects/provider/milestones_view_model.h"

#include "core/utils/detached_task.h"
#include "features/auth/provider/user_session.h"
#include "features/projects/repository/milestone_repository.h"

#include <QPointer>

#include <algorithm>
#include <iterator>

MilestonesViewModel::MilestonesViewModel(UserSession& session, MilestoneRepository& repository, QObject* parent)
    : QObject(parent), session_(session), repository_(repository)
{
    sessionConnection_ = connect(&session_, &UserSession::changed, this, &MilestonesViewModel::handleSessionChanged);
}

void MilestonesViewModel::dispose()
{
    disconnect(sessionConnection_);
}

void MilestonesViewModel::showProject(const QString& projectId)
{
    startDetached(loadProject(projectId));
}

QCoro::Task<> MilestonesViewModel::loadProject(QString projectId)
{
    projectId_ = std::move(projectId);
    co_await load();
}

QCoro::Task<QList<Milestone>> MilestonesViewModel::milestonesOf(QString projectId)
{
    QPointer<MilestonesViewModel> self(this);
    // A statement of its own: GCC 12 mishandles temporaries inside a co_await expression.
    auto loading = loadProject(projectId);
    co_await std::move(loading);
    QList<Milestone> ofProject;
    // The view model may be gone after the wait. The filter matters when another project's load
    // won: asking for A while B ends up listed gives an empty result.
    if (self) {
        std::copy_if(milestones().cbegin(), milestones().cend(), std::back_inserter(ofProject),
                     [&](const Milestone& milestone) { return milestone.projectId == projectId; });
    }
    co_return ofProject;
}

void MilestonesViewModel::handleSessionChanged()
{
    // Raised before the list is emptied, so a load begun under the earlier session cannot fill it
    // again.
    ++loadGeneration_;
    projectId_.reset();
    milestoneList_.show({});
    milestonesProjectId_.reset();
    emit changed();
}

QCoro::Task<> MilestonesViewModel::load()
{
    const auto userId = session_.currentUserId();
    if (!projectId_ || !userId) {
        co_return;
    }
    // A copy, because projectId_ can change while the repository is read.
    const QString projectId = *projectId_;
    const int generation = ++loadGeneration_;
    emit changed();

    QPointer<MilestonesViewModel> self(this);
    // Tests self first, so the counter is not read from a destroyed object.
    const auto isCurrent = [&] { return self && loadGeneration_ == generation; };
    try {
        QList<Milestone> loaded = co_await repository_.getForProject(projectId);
        if (isCurrent() && session_.currentUserId() == userId && projectId_ == projectId) {
            milestoneList_.show(std::move(loaded));
            milestonesProjectId_ = projectId;
        }
    } catch (...) {
        // With A listed, a failed reload of A keeps the list, but a failed load of B empties it.
        if (isCurrent() && milestonesProjectId_ != projectId) {
            milestoneList_.show({});
            milestonesProjectId_.reset();
        }
    }
    if (isCurrent()) {
        emit changed();
    }
}
