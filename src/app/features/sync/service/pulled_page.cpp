/*
 * Applies pulled resources to the local tables over one connection and collects what views must
 * reload. `apply` and `forget` pass the record work to `records_` and add to `changed_`. `touch`
 * only notes rows whose derived values may be out of date; `recomputeTouched` has to follow the
 * touches to bring them up to date.
 */
#include "features/sync/service/pulled_page.h"

#include "core/utils/errors.h"
#include "features/sync/service/own_writes.h"

PulledPage::PulledPage(SqlConnection& sql, const SyncMetadataStore& store, QString userId, Instant now,
                       SyncKinds kinds)
    : sql_(sql), userId_(std::move(userId)), kinds_(std::move(kinds)), records_(sql, store, now)
{
}

bool PulledPage::has(const SyncKindKey& kind, const QString& id) const
{
    return kinds_.isStored(sql_, {kind, id}, userId_);
}

// False means the link's target is not stored yet and the link is left as it is. True means it can
// be used: it is empty, its target exists, or it was overdue and has just been cleared.
bool PulledPage::settleLink(std::optional<QString>& link, const SyncKindKey& kind, bool overdue) const
{
    if (!link || has(kind, *link)) {
        return true;
    }
    if (overdue) {
        link.reset();
        return true;
    }
    return false;
}

void PulledPage::apply(const SyncKindKey& kind, const QString& id, const Json& resource, bool deleted,
                       const PulledLocalRow& row)
{
    // None when the kind is unknown or the row cannot be read; otherwise the form a push of this
    // record would send now.
    const auto localForm = [this, &kind, &id](const SyncRecord& record) -> std::optional<Json> {
        const std::shared_ptr<const SyncKind> described = kinds_.find(kind);
        const std::optional<PushRow> pushRow =
            described ? described->readRow(sql_, id, userId_, record.serverVersion) : std::nullopt;
        return pushRow ? std::optional(sentForm(*pushRow, sendsCreate(record))) : std::nullopt;
    };
    const PulledEffect effect = records_.apply(kind.name(), id, resource, deleted, row, localForm);
    // A changed row counts for both rows and statuses, any other effect for statuses alone.
    if (effect == PulledEffect::row) {
        changed_ += kinds_.rowsShownAs(kind);
    }
    if (effect != PulledEffect::nothing) {
        changed_ += kinds_.statusesShownAs(kind);
    }
}

void PulledPage::forget(const SyncKindKey& kind, const QString& id)
{
    records_.forget(kind.name(), id);
    changed_ += kinds_.rowsShownAs(kind) + kinds_.statusesShownAs(kind);
}

void PulledPage::touch(const SyncKindKey& kind, const std::optional<QString>& id)
{
    // An empty link is ignored, and an id touched several times is recomputed once.
    if (id) {
        touched_[kind].insert(*id);
    }
}

void PulledPage::recomputeTouched()
{
    for (auto kind = touched_.cbegin(); kind != touched_.cend(); ++kind) {
        for (const QString& id : kind.value()) {
            // Caught per row, so one missing row does not keep the others from being recomputed.
            try {
                if (kinds_.recompute(sql_, {kind.key(), id}, userId_)) {
                    changed_ += kinds_.rowsShownAs(kind.key());
                }
            } catch (const StateError&) {
                // Deleted by this page or never stored: nothing to derive.
            }
        }
    }
    touched_.clear();
}
