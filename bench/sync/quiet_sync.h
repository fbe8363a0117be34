#pragma once

#include "features/sync/service/content_sync_coordinator.h"

#include <memory>

class Clock;
class SyncPushStage;
class UserSession;

// A sync coordinator for benchmarks that measure local work: remote sync is on, so local changes
// are recorded in the outbox, but its passes push and pull nothing and its sign-in hooks succeed.
std::unique_ptr<ContentSyncCoordinator> quietSyncCoordinator(const AppDatabase& database, UserSession& session);

// The same with a push stage of its own and the kinds that order its records, for benchmarks of
// the push: its passes pull nothing.
std::unique_ptr<ContentSyncCoordinator> pushingSyncCoordinator(const AppDatabase& database, std::shared_ptr<Clock> clock,
                                                               UserSession& session,
                                                               std::unique_ptr<SyncPushStage> push, SyncKinds kinds);
