/*
 * Looks up the kind of each pulled change and lets it write through one page shared by the whole
 * batch. The page gathers the touched records meanwhile, so the recomputation belongs after the
 * last change.
 */
#include "features/sync/service/sync_change_applier.h"

#include "features/sync/service/sync_feed.h"

// `kinds` is copied first and moved into the page second, which relies on `kinds_` being declared
// before `page_`.
SyncChangeApplier::SyncChangeApplier(SqlConnection& sql, const SyncMetadataStore& store, QString userId, Instant now,
                                     SyncKinds kinds)
    : kinds_(kinds), page_(sql, store, std::move(userId), now, std::move(kinds))
{
}

PullOutcome SyncChangeApplier::apply(const SyncChange& change, bool overdue)
{
    const std::optional<QString> id = change.resourceId();
    const std::shared_ptr<const SyncKind> kind = kinds_.find(SyncKindKey(change.resourceType));
    if (!id || !kind) {
        return PullOutcome::handled;
    }
    return kind->applyPulled(page_, {.id = *id, .resource = change.resource, .deleted = change.deleted,
                                     .overdue = overdue});
}

void SyncChangeApplier::recomputeTouched()
{
    page_.recomputeTouched();
}
