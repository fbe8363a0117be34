/*
 * Every public operation first takes the current user's id, then builds a lambda that runs as one
 * database job. Reads run through database_.read and leave out what the outbox hides. Writes run
 * through writeAndSync, which gets the job, the kinds of data that changed and the receipt the job
 * returns. A job that writes checks ownership before its first write and marks the change in the
 * outbox on the same connection, so an exception at any step undoes rows and entries together.
 */
#include "features/content/repository/session_content_repository.h"

#include "core/database/app_database.h"
#include "core/id/uuid_v7.h"
#include "core/platform/clock.h"
#include "core/utils/errors.h"
#include "features/auth/provider/user_session.h"
#include "features/content/model/content_data_kinds.h"
#include "features/content/repository/content_draft_creation.h"
#include "features/content/repository/content_item_builders.h"
#include "features/content/repository/content_linked_tasks.h"
#include "features/content/repository/content_publication_inputs.h"
#include "features/content/repository/content_publication_writes.h"
#include "features/content/repository/content_reads.h"
#include "features/content/service/content_failures.h"
#include "features/planning/repository/owned_planning_records.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/sync/service/synced_write.h"
#include "features/tasks/model/task_data_kind.h"

#include <utility>

namespace {

// Saving an item's asset moves its unassigned linked tasks into its project, whose progress follows.
const DataKinds changedByAssets{contentDataKind, taskDataKind, projectDataKind};
// A local item's delete unlinks its tasks.
const DataKinds changedByRemoval{contentDataKind, taskDataKind};

ContentItem requireOwnedItem(SqlConnection& sql, const DriftContentDataSource& contents, const QString& id,
                             const QString& userId)
{
    return owned_planning_records::require(sql, contents, id, userId, content_failures::contentMissing);
}

// No project is a valid choice and passes without a lookup; only a set id has to belong to the
// user.
void requireProjectIfSet(SqlConnection& sql, const std::optional<QString>& projectId, const QString& userId)
{
    if (projectId) {
        owned_planning_records::requireProject(sql, *projectId, userId);
    }
}

// A false result means that no row matched the item's id and owner. Throwing ends the job, so no
// outbox entry is committed for a row that was not written.
void rewrite(SqlConnection& sql, const DriftContentDataSource& contents, const ContentItem& item)
{
    if (!contents.updateForUser(sql, item)) {
        throw StateError(content_failures::contentGone);
    }
}

} // namespace

QCoro::Task<QList<ContentItem>> SessionContentRepository::getAll()
{
    // Read before the job is built, so the job works for the user who made the call even if the
    // session changes while it waits.
    const QString userId = session_.requireCurrentUser().id;
    auto read = [contents = contents_, outbox = outbox_, userId](SqlConnection& sql) {
        // The stored rows carry no publications and can include items that wait for their cloud
        // delete, so they go through visibleItems before they reach the caller.
        return content_reads::visibleItems(sql, contents, outbox, userId, contents.readForUser(sql, userId));
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<std::optional<ContentItem>> SessionContentRepository::getById(QString id)
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [contents = contents_, outbox = outbox_, id, userId](SqlConnection& sql) -> std::optional<ContentItem> {
        std::optional<ContentItem> item = contents.readByIdForUser(sql, id, userId);
        // An item removed locally can still have its row until the cloud delete is done, so the
        // row alone proves nothing. A hidden item and an unknown one both give none.
        if (!item || outbox.hiddenContentIds(sql).contains(id)) {
            return std::nullopt;
        }
        return content_reads::withVisiblePublications(sql, contents, outbox, *std::move(item));
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<QList<ContentItem>> SessionContentRepository::getForProject(QString projectId)
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [contents = contents_, outbox = outbox_, projectId, userId](SqlConnection& sql) {
        // Without this check an unknown project, or one of another user, would give an empty list
        // instead of a failure.
        owned_planning_records::requireProject(sql, projectId, userId);
        return content_reads::visibleItems(sql, contents, outbox, userId,
                                           contents.readForProject(sql, projectId, userId));
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<ContentItem> SessionContentRepository::create(ContentCreateInput input)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    // The id is built from the same instant that stamps the rows. Being a UUID v7, it also decides
    // how remove later treats the item.
    const QString id = createUuidV7(now);
    auto write = [contents = contents_, publishDates = publishDates_, outbox = outbox_, input, id, userId,
                  now](SqlConnection& sql) {
        requireProjectIfSet(sql, input.projectId, userId);
        ContentItem item = content_item_builders::fromCreateInput(input, id, userId, now);
        // The item row goes in first because its publications and its source refer to it by
        // content id.
        contents.insert(sql, item);
        // Stage published starts the first publications as published; any other stage starts them
        // as planned.
        const PublicationStatus status =
            input.stage == ContentStage::published ? PublicationStatus::published : PublicationStatus::planned;
        item.publications = content_publication_writes::insertInitial(
            sql, contents, item, content_item_builders::targetPlatformsOf(input), status, input.publishedAt, now);
        // Only the date is taken over: synchronize returns an item without publications, so
        // assigning the whole result would empty the list set just above.
        item.publishedAt = publishDates.synchronize(sql, id, userId, now).publishedAt;
        contents.insertSource(sql, content_item_builders::manualSourceOf(item));
        // One create entry is recorded, under the item's id; insertInitial and insertSource are
        // not handed the outbox.
        const LocalChangeReceipt receipt = outbox.markLocalChange(sql, SyncOperation::create, id,
                                                                  SyncResourceType::content);
        return std::pair{std::move(item), receipt};
    };
    co_return co_await writeAndSync(database_, sync_, changes_, {contentDataKind}, std::move(write));
}

QCoro::Task<ContentIngestionResult> SessionContentRepository::createFromDraft(ContentDraft draft, QString fingerprint)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    const QString id = createUuidV7(now);
    auto write = [contents = contents_, outbox = outbox_, draft, fingerprint, id, userId, now](SqlConnection& sql) {
        // The id and the time are fixed outside the job. The whole write, outbox included, happens
        // in this call on the job's own connection.
        return content_draft_creation::create(sql, contents, outbox, draft, fingerprint, id, userId, now);
    };
    co_return co_await writeAndSync(database_, sync_, changes_, {contentDataKind}, std::move(write));
}

QCoro::Task<ContentItem> SessionContentRepository::updateAsset(QString id, ContentAssetInput input)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    auto write = [contents = contents_, tasks = tasks_, progress = progress_, platformMirror = platformMirror_,
                  publishDates = publishDates_, outbox = outbox_, input, id, userId, now](SqlConnection& sql) {
        // The stored item serves twice: its project is compared with the new one, and withAsset
        // builds the changed item from it.
        const ContentItem stored = requireOwnedItem(sql, contents, id, userId);
        requireProjectIfSet(sql, input.projectId, userId);
        // Linked tasks are checked only when the project changes. From A to B or from A to none
        // runs the check, from A to A skips it.
        if (input.projectId != stored.projectId) {
            content_linked_tasks::checkMove(sql, tasks, id, input.projectId, userId);
        }
        const QList<PlatformPublicationInput> publications = content_publication_inputs::normalized(input.publications);
        const ContentItem item = content_item_builders::withAsset(stored, input, now);
        rewrite(sql, contents, item);
        // The receipt is not const because the steps below add theirs to it. The synchronize calls
        // may write the item again but record nothing, so this entry stands for their changes too.
        LocalChangeReceipt receipt = outbox.markLocalChange(sql, SyncOperation::update, id, SyncResourceType::content);
        if (item.projectId) {
            receipt |= content_linked_tasks::adoptUnassigned(sql, tasks, progress, outbox, id, *item.projectId, userId,
                                                              now);
        }
        receipt |= content_publication_writes::applyInputs(sql, contents, outbox, item, publications);
        // Both synchronize calls read the stored publications, so they must follow applyInputs.
        // The mirror goes first and its result is dropped: the next call reads the item afresh,
        // new platform included, and that item is returned.
        platformMirror.synchronize(sql, id, userId, now);
        ContentItem saved = publishDates.synchronize(sql, id, userId, now);
        // Publications waiting for their cloud delete count for the derived fields but are not
        // shown to the caller.
        saved.publications = content_reads::visiblePublications(sql, contents, outbox, id, userId);
        return std::pair{std::move(saved), receipt};
    };
    co_return co_await writeAndSync(database_, sync_, changes_, changedByAssets, std::move(write));
}

QCoro::Task<ContentItem> SessionContentRepository::setStage(QString id, ContentStage stage)
{
    const QString userId = session_.requireCurrentUser().id;
    const Instant now = clock_.now();
    // The row and its outbox entry commit together, like every other change.
    auto write = [contents = contents_, outbox = outbox_, id, userId, stage, now](SqlConnection& sql) {
        // The full item is read and written back because an update writes all changeable columns;
        // a partly filled item would clear the others. Publications and publishedAt stay as they
        // are, even when the new stage is published.
        ContentItem item = requireOwnedItem(sql, contents, id, userId);
        item.stage = stage;
        item.updatedAt = now;
        rewrite(sql, contents, item);
        const LocalChangeReceipt receipt = outbox.markLocalChange(sql, SyncOperation::update, id,
                                                                  SyncResourceType::content);
        return std::pair{content_reads::withVisiblePublications(sql, contents, outbox, std::move(item)), receipt};
    };
    co_return co_await writeAndSync(database_, sync_, changes_, {contentDataKind}, std::move(write));
}

QCoro::Task<> SessionContentRepository::remove(QString id)
{
    const QString userId = session_.requireCurrentUser().id;
    auto write = [contents = contents_, outbox = outbox_, id, userId](SqlConnection& sql) -> LocalChangeReceipt {
        // An item whose id is not a UUID v7 is deleted at once, and the empty receipt says that
        // nothing was recorded for sync.
        if (!isUuidV7(id)) {
            if (!contents.deleteForUser(sql, id, userId)) {
                throw StateError(content_failures::contentGone);
            }
            return {};
        }
        // markLocalChange is given no user id, so this lookup is what keeps a user from removing
        // another user's item. The row is not deleted here; getById hides it through
        // hiddenContentIds.
        if (!contents.readByIdForUser(sql, id, userId)) {
            throw StateError(content_failures::contentGone);
        }
        return outbox.markLocalChange(sql, SyncOperation::remove, id, SyncResourceType::content);
    };
    co_await writeAndSync(database_, sync_, changes_, changedByRemoval, std::move(write));
}
