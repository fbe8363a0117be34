#pragma once

class AppDatabase;
class Clock;
class ContentSyncCoordinator;
class ProjectProgressService;
class UserSession;

// What every planning repository works with: the signed-in user, the database its jobs run on,
// the progress service and the sync coordinator those jobs call, and the clock that stamps
// changes. The repositories hold these for as long as the wiring list keeps them.
struct PlanningCollaborators {
    UserSession& session;
    const AppDatabase& database;
    ProjectProgressService& progress;
    ContentSyncCoordinator& sync;
    Clock& clock;
};

// Holds the collaborators for the repository classes built on it.
class PlanningRepositoryBase {
protected:
    explicit PlanningRepositoryBase(PlanningCollaborators collaborators)
        : session_(collaborators.session)
        , database_(collaborators.database)
        , progress_(collaborators.progress)
        , sync_(collaborators.sync)
        , clock_(collaborators.clock)
    {
    }

    UserSession& session_;
    const AppDatabase& database_;
    ProjectProgressService& progress_;
    ContentSyncCoordinator& sync_;
    Clock& clock_;
};
