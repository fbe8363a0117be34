#pragma once

#include "features/planning/service/drift_project_progress_service.h"
#include "features/sync/service/content_sync_coordinator.h"

class AppDatabase;
class Clock;
class DataChanges;
class UserSession;

// What every planning repository works with: the signed-in user, the database its jobs run on,
// the sync coordinator that starts a pass after a recorded change, where a committed change is
// announced, and the clock that stamps changes. The repositories hold these for as long as the
// wiring list keeps them.
struct PlanningCollaborators {
    UserSession& session;
    const AppDatabase& database;
    ContentSyncCoordinator& sync;
    DataChanges& changes;
    Clock& clock;
};

// Holds the collaborators for the repository classes built on it, and the two values their jobs
// capture by copy: the progress service and the sync outbox. A job never captures a collaborator,
// so what runs on the database worker reaches no QObject and nothing the wiring list tears down.
class PlanningRepositoryBase {
protected:
    explicit PlanningRepositoryBase(PlanningCollaborators collaborators)
        : session_(collaborators.session)
        , database_(collaborators.database)
        , sync_(collaborators.sync)
        , changes_(collaborators.changes)
        , clock_(collaborators.clock)
        , outbox_(collaborators.sync.outbox())
    {
    }

    UserSession& session_;
    const AppDatabase& database_;
    ContentSyncCoordinator& sync_;
    DataChanges& changes_;
    Clock& clock_;
    const DriftProjectProgressService progress_;
    const SyncOutbox outbox_;
};
