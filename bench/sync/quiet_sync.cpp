#include "sync/quiet_sync.h"

#include "core/platform/clock.h"
#include "features/sync/service/sync_stages.h"

namespace {

class NoPush final : public SyncPushStage {
public:
    QCoro::Task<SyncPushResult> push(SyncRecord, QString) override { co_return SyncPushResult{}; }
};

class NoPull final : public SyncPullStage {
public:
    QCoro::Task<bool> pull(QString) override { co_return false; }
};

} // namespace

std::unique_ptr<ContentSyncCoordinator> quietSyncCoordinator(const AppDatabase& database, UserSession& session)
{
    return pushingSyncCoordinator(database, std::make_shared<SystemClock>(), session, std::make_unique<NoPush>());
}

std::unique_ptr<ContentSyncCoordinator> pushingSyncCoordinator(const AppDatabase& database, std::shared_ptr<Clock> clock,
                                                               UserSession& session,
                                                               std::unique_ptr<SyncPushStage> push)
{
    return std::make_unique<ContentSyncCoordinator>(ContentSyncCoordinator::Dependencies{
        .database = database,
        .clock = std::move(clock),
        .session = session,
        .push = std::move(push),
        .pull = std::make_unique<NoPull>(),
        .remoteSyncEnabled = true,
        .hasAccessToken = [] { return true; },
        .refreshAccessToken = []() -> QCoro::Task<bool> { co_return true; },
        .onSessionExpired = []() -> QCoro::Task<> { co_return; },
        .closeClient = {},
    });
}
