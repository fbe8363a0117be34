/*
 * Fills in a coordinator's dependencies around the push and pull stages a benchmark brings along.
 * The stages and the clock are moved in, while the database and the session stay the caller's and
 * have to outlive the coordinator.
 */
#include "sync/sync_bench.h"

ContentSyncCoordinator::Dependencies benchSyncDependencies(const AppDatabase& database, std::shared_ptr<Clock> clock,
                                                           UserSession& session, std::unique_ptr<SyncPushStage> push,
                                                           std::unique_ptr<SyncPullStage> pull)
{
    return {
        .database = database,
        .clock = std::move(clock),
        .session = session,
        .push = std::move(push),
        .pull = std::move(pull),
        .remoteSyncEnabled = true,
        .hasAccessToken = [] { return true; },
        .refreshAccessToken = []() -> QCoro::Task<bool> { co_return true; },
        .onSessionExpired = []() -> QCoro::Task<> { co_return; },
        .closeClient = {},
    };
}
