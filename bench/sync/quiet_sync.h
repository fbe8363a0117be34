#pragma once

#include "features/sync/service/content_sync_coordinator.h"

#include <memory>

// A sync coordinator for benchmarks that measure local work: remote sync is on, so local changes
// are recorded in the outbox, but its passes push and pull nothing and its sign-in hooks succeed.
std::unique_ptr<ContentSyncCoordinator> quietSyncCoordinator(const AppDatabase& database, UserSession& session);
