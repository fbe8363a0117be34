#pragma once

#include "features/sync/service/content_sync_coordinator.h"
#include "features/sync/service/sync_stages.h"

#include <memory>

// A pull stage that pulls nothing, for benchmarks of the other steps of a pass.
class NoPull final : public SyncPullStage {
public:
    QCoro::Task<bool> pull(QString) override { co_return false; }
};

// A coordinator's dependencies as the sync benchmarks run it: remote sync on, a token always held,
// renewals that always succeed, no sign-out and no client to close.
ContentSyncCoordinator::Dependencies benchSyncDependencies(const AppDatabase& database, std::shared_ptr<Clock> clock,
                                                           UserSession& session, std::unique_ptr<SyncPushStage> push,
                                                           std::unique_ptr<SyncPullStage> pull);
