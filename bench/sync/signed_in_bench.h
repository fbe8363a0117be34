#pragma once

#include "core/database/app_database.h"
#include "core/platform/clock.h"
#include "core/view_model/data_changes.h"
#include "features/auth/provider/user_session.h"
#include "features/auth/repository/local_user_repository.h"
#include "features/planning/repository/planning_collaborators.h"
#include "features/sync/service/content_sync_coordinator.h"

#include <QCoro/QCoroTask>

#include <memory>

// What a benchmark of a repository's local work stands on: a database with a cloud user signed in,
// a quiet sync coordinator, so every change is recorded in the outbox as in the app, and the
// announcer of committed changes.
class SignedInBench {
public:
    static inline const QString userId = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001");

    explicit SignedInBench(DatabaseLocation location);

    // Signs the user in; call once before the other members are used.
    [[nodiscard]] QCoro::Task<> signIn();
    PlanningCollaborators collaborators() { return {session, database, *sync, changes, clock}; }

    AppDatabase database;
    SystemClock clock;
    LocalUserRepository users{database, clock};
    UserSession session{users};
    DataChanges changes;
    std::unique_ptr<ContentSyncCoordinator> sync;
};
