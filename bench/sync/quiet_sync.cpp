/*
 * Builds sync coordinators whose pull is switched off. Both functions end in one class that
 * carries the session and the announcer in a base, so the coordinator can refer to them while the
 * caller holds a single object. The quiet variant only fills in an idle push, a system clock and
 * an empty set of kinds.
 */
#include "sync/quiet_sync.h"

#include "core/platform/clock.h"
#include "core/view_model/data_changes.h"
#include "features/sync/service/sync_stages.h"
#include "user_sync_session.h"

namespace {

class NoPush final : public SyncPushStage {
public:
    // Hands back a default result without looking at the record.
    QCoro::Task<SyncPushResult> push(SyncRecord, QString) override { co_return SyncPushResult{}; }
};

class NoPull final : public SyncPullStage {
public:
    // The empty set reports that no kind of data changed.
    QCoro::Task<DataKinds> pull(QString) override { co_return DataKinds(); }
};

// A session whose token is always held and renewed, and an announcer nobody listens to;
// constructed before the coordinator.
struct AlwaysSignedIn {
    explicit AlwaysSignedIn(UserSession& session)
        : syncSession(session, {.hasAccessToken = [] { return true; },
                                .refreshAccessToken = []() -> QCoro::Task<bool> { co_return true; },
                                .signOut = []() -> QCoro::Task<> { co_return; }})
    {
    }

    UserSyncSession syncSession;
    DataChanges changes;
};

// The order of the bases matters: `AlwaysSignedIn` is built first, so `syncSession` and `changes`
// exist when the coordinator receives them, and it is destroyed last, so they are still there
// while the coordinator goes away.
class BenchSyncCoordinator final : private AlwaysSignedIn, public ContentSyncCoordinator {
public:
    BenchSyncCoordinator(const AppDatabase& database, std::shared_ptr<Clock> clock, UserSession& session,
                         std::unique_ptr<SyncPushStage> push, SyncKinds kinds)
        : AlwaysSignedIn(session)
        , ContentSyncCoordinator({
              .database = database,
              .clock = std::move(clock),
              .session = syncSession,
              .changes = changes,
              .kinds = std::move(kinds),
              .push = std::move(push),
              .pull = std::make_unique<NoPull>(),
              .remoteSyncEnabled = true,
              .closeClient = {},
          })
    {
    }
};

} // namespace

std::unique_ptr<ContentSyncCoordinator> quietSyncCoordinator(const AppDatabase& database, UserSession& session)
{
    // Empty kinds are enough here, since they order records for a push and `NoPush` ignores its
    // record.
    return pushingSyncCoordinator(database, std::make_shared<SystemClock>(), session, std::make_unique<NoPush>(),
                                  SyncKinds());
}

std::unique_ptr<ContentSyncCoordinator> pushingSyncCoordinator(const AppDatabase& database, std::shared_ptr<Clock> clock,
                                                               UserSession& session,
                                                               std::unique_ptr<SyncPushStage> push, SyncKinds kinds)
{
    return std::make_unique<BenchSyncCoordinator>(database, std::move(clock), session, std::move(push),
                                                  std::move(kinds));
}
