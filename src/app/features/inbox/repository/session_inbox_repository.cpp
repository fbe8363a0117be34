/*
 * Runs inbox operations for the signed-in user as jobs on the local database. Each method takes
 * the user id first, packs its values into a lambda and hands that to the database. Reads go
 * straight to `read`, while writes go through `writeAndSync` with the data kinds they change. The
 * row and outbox work of a write is left to `inbox_item_writes`.
 */
#include "features/inbox/repository/session_inbox_repository.h"

#include "core/id/uuid_v7.h"
#include "core/platform/clock.h"
#include "features/auth/provider/user_session.h"
#include "features/inbox/conversion/model/conversion_data_kind.h"
#include "features/inbox/model/inbox_data_kind.h"
#include "features/inbox/repository/inbox_item_input.h"
#include "features/inbox/repository/inbox_item_writes.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/planning/repository/planning_input.h"
#include "features/sync/service/synced_write.h"

#include <utility>

namespace {

// A delete may take the item's conversion sessions along.
const DataKinds changedByRemoval{inboxItemDataKind, conversionSessionDataKind};

} // namespace

QCoro::Task<QList<InboxItem>> SessionInboxRepository::getAll()
{
    // The id is fixed before the job is handed over, so a change of user meanwhile does not alter
    // whose rows are read.
    const QString userId = session_.requireCurrentUser().id;
    auto read = [outbox = outbox_, userId](SqlConnection& sql) {
        // Rows and hidden ids are read in the same job, and the rows waiting for a remote delete
        // are then dropped.
        return planning_input::withoutHidden(DriftInboxLocalDataSource().readForUser(sql, userId),
                                             outbox.hiddenInboxIds(sql));
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<std::optional<InboxItem>> SessionInboxRepository::getById(QString id)
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [outbox = outbox_, id, userId](SqlConnection& sql) -> std::optional<InboxItem> {
        // The data source knows nothing of tombstones and would still return the row, so the
        // hidden ids are checked first.
        if (outbox.hiddenInboxIds(sql).contains(id)) {
            return std::nullopt;
        }
        return DriftInboxLocalDataSource().readByIdForUser(sql, id, userId);
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<InboxItem> SessionInboxRepository::create(InboxItemInput input)
{
    const QString userId = session_.requireCurrentUser().id;
    // One clock reading serves the scoped id and both timestamps of the item.
    const Instant now = clock_.now();
    InboxItem item = inbox_item_input::newItem(input, createScopedId(userId, QStringLiteral("local-inbox"), now),
                                               userId, now);
    // The job gives the item paired with its receipt; the caller of `create` receives just the
    // item.
    auto write = [outbox = outbox_, item](SqlConnection& sql) {
        return std::pair{item, inbox_item_writes::insert(sql, outbox, item)};
    };
    co_return co_await writeAndSync(database_, sync_, changes_, {inboxItemDataKind}, std::move(write));
}

QCoro::Task<InboxItem> SessionInboxRepository::update(InboxItem item)
{
    const QString userId = session_.requireCurrentUser().id;
    // The time is taken when the lambda is built, so `updatedAt` tells when the update was asked
    // for, not when the job ran.
    auto write = [outbox = outbox_, item, userId, now = clock_.now()](SqlConnection& sql) {
        return inbox_item_writes::update(sql, outbox, item, userId, now);
    };
    co_return co_await writeAndSync(database_, sync_, changes_, {inboxItemDataKind}, std::move(write));
}

QCoro::Task<> SessionInboxRepository::remove(QString id)
{
    const QString userId = session_.requireCurrentUser().id;
    auto write = [outbox = outbox_, id, userId](SqlConnection& sql) {
        return inbox_item_writes::remove(sql, outbox, id, userId);
    };
    // Both kinds are passed for every delete, even when the item had no sessions or its row stays
    // as a tombstone.
    co_await writeAndSync(database_, sync_, changes_, changedByRemoval, std::move(write));
}
