/*
 * Performs inbox inserts, updates and deletes on a connection the caller supplies, pairing each
 * row change with an outbox mark. Updates and deletes first read the row for the given user and
 * throw when there is none. The receipt from the outbox goes back to the caller, and for a delete
 * it also decides whether the row is removed here.
 */
#include "features/inbox/repository/inbox_item_writes.h"

#include "core/utils/errors.h"
#include "features/inbox/repository/inbox_item_input.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/sync/model/sync_record.h"

namespace {

// The caller's value where it differs from the stored one, checked; the stored one otherwise.
QString changedText(const QString& stored, const QString& given, const QString& name)
{
    // With a stored empty summary, an empty one given back passes unchecked, while a single space
    // differs and is refused as blank.
    return given == stored ? stored : inbox_item_input::required(given, name);
}

InboxItem storedVersion(const InboxItem& stored, const InboxItem& changed, Instant now)
{
    // Starting from the caller's copy lets the type, status, optional texts, source label and
    // link, and converted content id through as given, without trimming.
    InboxItem saved = changed;
    saved.id = stored.id;
    saved.userId = stored.userId;
    saved.title = changedText(stored.title, changed.title, QStringLiteral("title"));
    saved.summary = changedText(stored.summary, changed.summary, QStringLiteral("summary"));
    saved.sourceType = stored.sourceType;
    saved.sourceReference = stored.sourceReference;
    saved.tags = changed.tags == stored.tags ? stored.tags : inbox_item_input::tags(changed.tags);
    saved.createdAt = stored.createdAt;
    saved.updatedAt = now;
    return saved;
}

} // namespace

namespace inbox_item_writes {

LocalChangeReceipt insert(SqlConnection& sql, const SyncOutbox& outbox, const InboxItem& item)
{
    DriftInboxLocalDataSource().insert(sql, item);
    return outbox.markLocalChange(sql, SyncOperation::create, item.id, SyncResourceType::inboxItem);
}

std::pair<InboxItem, LocalChangeReceipt> update(SqlConnection& sql, const SyncOutbox& outbox, const InboxItem& changed,
                                                const QString& userId, Instant now)
{
    const DriftInboxLocalDataSource inbox;
    // An item that names another owner counts as missing, without a query.
    const std::optional<InboxItem> stored =
        changed.userId == userId ? inbox.readByIdForUser(sql, changed.id, userId) : std::nullopt;
    if (!stored) {
        throw StateError(missingMessage);
    }
    InboxItem saved = storedVersion(*stored, changed, now);
    // The outbox is marked only after a row matched, so no update is recorded for a row that is
    // gone.
    if (!inbox.updateForUser(sql, saved)) {
        throw StateError(goneMessage);
    }
    const LocalChangeReceipt receipt = outbox.markLocalChange(sql, SyncOperation::update, saved.id,
                                                              SyncResourceType::inboxItem);
    return {std::move(saved), receipt};
}

LocalChangeReceipt remove(SqlConnection& sql, const SyncOutbox& outbox, const QString& id, const QString& userId)
{
    const DriftInboxLocalDataSource inbox;
    if (!inbox.readByIdForUser(sql, id, userId)) {
        throw StateError(missingMessage);
    }
    // The mark comes before any delete because its receipt tells whether the row must stay as a
    // tombstone.
    const LocalChangeReceipt tombstone = outbox.markLocalChange(sql, SyncOperation::remove, id,
                                                                SyncResourceType::inboxItem);
    if (!tombstone.recorded) {
        inbox.deleteWithDependentsForUser(sql, id, userId);
    }
    return tombstone;
}

} // namespace inbox_item_writes
