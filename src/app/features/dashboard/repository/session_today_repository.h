#pragma once

#include "features/dashboard/repository/today_repository.h"

#include <QList>

#include <memory>

class ContentRepository;
class MilestoneRepository;
class ProjectRepository;
class TaskRepository;
class UserSession;

// TodayRepository over the repositories of the planning and content features; it owns none of
// them and adds no rule of its own. The overview reads tasks, projects and content items together,
// then the milestones of the projects, and checks after each step that the user it started for is
// still signed in, so an overview never mixes two users' data. A load that outlives the repository
// fails at its next step without touching it.
class SessionTodayRepository final : public TodayRepository {
public:
    SessionTodayRepository(UserSession& session, TaskRepository& tasks, ProjectRepository& projects,
                           ContentRepository& contents, MilestoneRepository& milestones);

    QCoro::Task<TodayOverview> getOverview() override;

private:
    void requireSameSession(const QString& userId) const;
    QCoro::Task<QList<Milestone>> readMilestones(QList<Project> projects, QString userId);

    UserSession& session_;
    TaskRepository& tasks_;
    ProjectRepository& projects_;
    ContentRepository& contents_;
    MilestoneRepository& milestones_;
    // Expires with the repository, which a load's coroutine may outlive (the app closed during a read).
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
