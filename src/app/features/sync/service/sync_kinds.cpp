/*
 * Looks kinds up by key in a hash; every question goes through find, whose null pointer for an
 * unknown key each caller turns into its own fallback.
 */
#include "features/sync/service/sync_kinds.h"

#include <algorithm>

void SyncKinds::add(std::shared_ptr<const SyncKind> kind)
{
    // The unknown ranks stay above every rank added: write ranks 0 and 4 bring the unknown write
    // rank to at least 5. A second kind with the same key replaces the first, but the first one's
    // ranks still count here.
    unknownRanks_.write = std::max(unknownRanks_.write, kind->ranks.write + 1);
    unknownRanks_.remove = std::max(unknownRanks_.remove, kind->ranks.remove + 1);
    // Copied out first, because the call below moves from kind.
    const SyncKindKey key = kind->key;
    kinds_.insert(key, std::move(kind));
}

std::shared_ptr<const SyncKind> SyncKinds::find(const SyncKindKey& key) const
{
    return kinds_.value(key);
}

int SyncKinds::rank(const SyncKindKey& key, bool removal) const
{
    const std::shared_ptr<const SyncKind> kind = find(key);
    const SyncKindRanks& ranks = kind ? kind->ranks : unknownRanks_;
    return removal ? ranks.remove : ranks.write;
}

bool SyncKinds::isStored(SqlConnection& sql, const SyncRecordRef& record, const QString& userId) const
{
    const std::shared_ptr<const SyncKind> kind = find(record.kind);
    // A kind may leave isStored unset, so the member is tested before it is called.
    return kind && kind->isStored && kind->isStored(sql, record.id, userId);
}

bool SyncKinds::recompute(SqlConnection& sql, const SyncRecordRef& record, const QString& userId) const
{
    const std::shared_ptr<const SyncKind> kind = find(record.kind);
    return kind && kind->recompute && kind->recompute(sql, record.id, userId);
}

DataKinds SyncKinds::rowsShownAs(const SyncKindKey& key) const
{
    const std::shared_ptr<const SyncKind> kind = find(key);
    return kind ? DataKinds{kind->shownAs.rows} : DataKinds();
}

DataKinds SyncKinds::statusesShownAs(const SyncKindKey& key) const
{
    const std::shared_ptr<const SyncKind> kind = find(key);
    return kind && kind->shownAs.statuses ? DataKinds{*kind->shownAs.statuses} : DataKinds();
}
