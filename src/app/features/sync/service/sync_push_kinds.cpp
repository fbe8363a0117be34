/*
 * Fills one lookup table group by group; the clock is moved only into the last call needing it.
 */
#include "features/sync/service/sync_push_kinds.h"

SyncPushKinds createSyncPushKinds(const SyncPushRemotes& remotes, std::shared_ptr<Clock> clock)
{
    SyncPushKinds kinds;
    addPlanningPushKinds(kinds, remotes.entities);
    addContentPushKinds(kinds, remotes.contents, clock);
    addInboxPushKinds(kinds, remotes.inbox, remotes.conversions, std::move(clock));
    return kinds;
}
