/*
 * Converts an inbox item into a content item inside the caller's database job. The session is
 * checked first, then its inbox item; after that the content id comes either from the item itself
 * or from a newly created draft, and the session is completed with it last. The receipts of these
 * steps merge into one, and a StateError from a step passes through to the caller, whose
 * transaction has to undo the earlier writes.
 */
#include "features/inbox/conversion/repository/conversion_confirmation.h"

#include "core/utils/errors.h"
#include "features/content/repository/content_draft_creation.h"
#include "features/inbox/conversion/repository/conversion_failures.h"
#include "features/inbox/conversion/repository/conversion_session_steps.h"
#include "features/sync/model/sync_record.h"

std::pair<QString, LocalChangeReceipt> ConversionConfirmation::run(SqlConnection& sql, const QString& sessionId,
                                                                    const QString& userId,
                                                                    const PreparedContentDraft& draft,
                                                                    const QString& contentId, Instant now) const
{
    const ConversionSession session = conversion_session_steps::requireOwned(sql, conversions_, sessionId, userId);
    const InboxItem item = requireVisibleItem(sql, session.inboxItemId, userId);
    QString convertedId;
    LocalChangeReceipt receipt;
    if (item.convertedContentId) {
        convertedId = *item.convertedContentId;
    } else {
        // The id is taken from the result, not from `contentId`, because a request id that already
        // made a content item gives back that older one.
        auto [created, createReceipt] = content_draft_creation::create(sql, contents_, outbox_, draft.draft,
                                                                       draft.fingerprint, contentId, userId, now);
        convertedId = created.content.id;
        receipt |= createReceipt;
        receipt |= markConverted(sql, item, convertedId, now);
    }
    // Accepts an active session, or one completed with this same id, which is left unwritten. A
    // cancelled session throws here, after the content item was made, so the rollback is needed.
    receipt |= conversion_session_steps::changeStatus(sql, conversions_, outbox_, sessionId, userId,
                                                      ConversionSessionStatus::completed, convertedId, now)
                   .second;
    return {convertedId, receipt};
}

InboxItem ConversionConfirmation::requireVisibleItem(SqlConnection& sql, const QString& id,
                                                     const QString& userId) const
{
    std::optional<InboxItem> item = inboxItems_.readByIdForUser(sql, id, userId);
    // A row waiting for its cloud delete can still be read locally, so being found is not enough.
    if (!item || outbox_.hiddenInboxIds(sql).contains(id)) {
        throw StateError(conversion_failures::inboxItemGone);
    }
    return *std::move(item);
}

LocalChangeReceipt ConversionConfirmation::markConverted(SqlConnection& sql, InboxItem item, const QString& contentId,
                                                         Instant now) const
{
    item.status = InboxStatus::converted;
    item.convertedContentId = contentId;
    item.updatedAt = now;
    // Checked before the outbox entry, so no update is recorded for a row that has gone.
    if (!inboxItems_.updateForUser(sql, item)) {
        throw StateError(conversion_failures::inboxItemGone);
    }
    return outbox_.markLocalChange(sql, SyncOperation::update, item.id, SyncResourceType::inboxItem);
}
