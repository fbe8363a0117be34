#pragma once

#include "core/utils/instant.h"
#include "features/inbox/model/inbox_item.h"
#include "features/sync/service/sync_outbox.h"

#include <QString>

#include <utility>

class SqlConnection;

// The inbox repository's writes as they run inside one database job, so that a caller whose own
// job changes more (a conversion's confirm) can make the same change in its transaction. Each
// writes the row and its outbox entry together and returns the receipt for the sync pass; the
// failures are those of InboxRepository.
namespace inbox_item_writes {

inline const QString missingMessage = QStringLiteral("Inbox item does not exist for this user.");
inline const QString goneMessage = QStringLiteral("Inbox item no longer exists.");

// Inserts a new item (see `inbox_item_input::newItem`).
LocalChangeReceipt insert(SqlConnection& sql, const SyncOutbox& outbox, const InboxItem& item);

// Stores the changed item of `userId` and gives the stored version. Only what the caller changed is
// checked and normalised: a title, summary or tag list equal to the stored one is kept as stored,
// so an item the cloud sent with an empty summary can still be archived or converted. The id, the
// owner, the source type and reference and the creation time are kept as stored; `updatedAt`
// becomes `now`.
std::pair<InboxItem, LocalChangeReceipt> update(SqlConnection& sql, const SyncOutbox& outbox, const InboxItem& changed,
                                                const QString& userId, Instant now);

// A delete that the outbox records (a cloud item with remote sync) leaves the row as a hidden
// tombstone until the sync engine has deleted it remotely, and then takes its conversion sessions
// along. Any other delete would never complete that way, so the item goes at once, together with
// its conversion sessions and their revisions.
LocalChangeReceipt remove(SqlConnection& sql, const SyncOutbox& outbox, const QString& id, const QString& userId);

} // namespace inbox_item_writes
