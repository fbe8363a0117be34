/*
 * Keeps the sync records of an item's publications in step with the server's answer to a write of
 * that item. For each publication the answer names, syncPublicationsOf marks the record synced, or
 * leaves it pending when a local change still has to go out. Local publications that the answer
 * does not name and that have no record are then queued as creates. The helpers build the records
 * and putRecord stores them, while visiblePublications supplies the list used both here and for
 * the item's create body.
 */
#include "features/content/sync/publication_sync_records.h"

#include "features/content/service/drift_content_data_source.h"
#include "features/content/sync/content_remote_mapper.h"
#include "features/sync/service/sync_metadata_store.h"

#include <QSet>

namespace {

// The version that a content answer's "publications" give the publication `id`; 1 when none does.
qint64 publicationVersion(const Json& answer, const QString& id)
{
    const auto publications = answer.find("publications");
    if (publications == answer.end() || !publications->is_array()) {
        return 1;
    }
    // Id and version must sit in the same element; one with the right id but no integer version is
    // passed over. Asking for "p2" among p1 at version 4 and p2 at version 7 gives 7.
    for (const Json& element : *publications) {
        const std::optional<qint64> version = json::integerAt(element, "version");
        if (json::stringAt(element, "id") == id && version) {
            return *version;
        }
    }
    return 1;
}

// The publication's record as the server's copy inside a content answer leaves it: synced at the
// version given there. Its revision and creation time stay.
SyncRecord syncedPublication(const std::optional<SyncRecord>& existing, const QString& id, qint64 version,
                             Instant now)
{
    SyncRecord record;
    if (existing) {
        record = *existing;
    } else {
        record.resourceType = SyncResourceType::platformPublication;
        record.resourceId = id;
        record.createdAt = now;
    }
    // Clears the pending operation, the last error and the attempt count together, so nothing from
    // an earlier failed push lingers on a record that is now synced.
    record.serverVersion = version;
    record.syncStatus = SyncStatus::synced;
    record.pendingOperation.reset();
    record.lastErrorCode.reset();
    record.lastAttemptAt.reset();
    record.attemptCount = 0;
    record.remoteSnapshotJson.reset();
    record.updatedAt = now;
    return record;
}

// A publication record that waits for the push of `operation`, at the server's `version` if any.
SyncRecord pendingPublication(const std::optional<SyncRecord>& existing, const QString& id,
                              std::optional<qint64> version, SyncOperation operation, Instant now)
{
    // Starts from the synced form to get the same cleared error and attempt fields. The 0 is a
    // filler that the next line replaces, possibly with no version at all.
    SyncRecord record = syncedPublication(existing, id, 0, now);
    record.serverVersion = version;
    record.syncStatus = SyncStatus::pending;
    record.pendingOperation = operation;
    return record;
}

// The flag must tell whether the store already holds this record, as it alone decides between
// update and insert.
void putRecord(SqlConnection& sql, const SyncMetadataStore& store, bool exists, const SyncRecord& record)
{
    if (exists) {
        store.update(sql, record);
    } else {
        store.insert(sql, record);
    }
}

} // namespace

QList<PlatformPublication> visiblePublications(SqlConnection& sql, const SyncMetadataStore& store, const QString& id,
                                               const QString& userId)
{
    // Hidden ids belong to publications whose delete still waits for the cloud. The data source
    // returns their rows like any other, so they are filtered out here.
    const QSet<QString> hidden = store.hiddenIds(sql, SyncResourceType::platformPublication);
    QList<PlatformPublication> visible = DriftContentDataSource().readForContent(sql, id, userId);
    visible.removeIf([&hidden](const PlatformPublication& publication) { return hidden.contains(publication.id); });
    return visible;
}

void syncPublicationsOf(SqlConnection& sql, const SyncMetadataStore& store, const QString& id, const QString& userId,
                        const Json& answer, Instant now)
{
    const DriftPlatformPublicationDataSource publications;
    QSet<QString> named;
    for (const PlatformPublication& remote : publicationsFromJson(answer, id, userId)) {
        named.insert(remote.id);
        const std::optional<SyncRecord> existing = store.read(sql, SyncResourceType::platformPublication, remote.id);
        const qint64 version = publicationVersion(answer, remote.id);
        // A record that waits and already has a server version is left alone, so its pending
        // change still goes out. Without a version it was unknown to the server until this answer.
        // A pending create then becomes an update: if the answer gives version 3, the record waits
        // as an update at version 3, because a second create would name an existing publication. A
        // pending delete stays a delete.
        if (existing && existing->syncStatus == SyncStatus::pending) {
            if (!existing->serverVersion) {
                // Its change was made after the item's create went: it follows at this version.
                const SyncOperation operation = existing->pendingOperation == SyncOperation::create
                                                    ? SyncOperation::update
                                                    : existing->pendingOperation.value_or(SyncOperation::update);
                store.update(sql, pendingPublication(existing, remote.id, version, operation, now));
            }
            continue;
        }
        const std::optional<PlatformPublication> local = publications.readPublicationByIdForUser(sql, remote.id, userId);
        // Without a record, nothing else shows whether the row was edited after the request was
        // built, so the two patch bodies are compared. Both get the same version, which leaves
        // differences in the publication's fields. A difference queues an update so the local edit
        // is not lost.
        const bool changedHere = !existing && local
                                 && publicationPatchBody(*local, version) != publicationPatchBody(remote, version);
        putRecord(sql, store, existing.has_value(),
                  changedHere ? pendingPublication(existing, remote.id, version, SyncOperation::update, now)
                              : syncedPublication(existing, remote.id, version, now));
    }
    // Catches publications added locally after the item's create body was built: the answer does
    // not name them and they have no record yet. They wait as creates without a server version.
    // Using the visible list keeps those with a waiting delete out.
    for (const PlatformPublication& local : visiblePublications(sql, store, id, userId)) {
        if (!named.contains(local.id) && !store.read(sql, SyncResourceType::platformPublication, local.id)) {
            putRecord(sql, store, false,
                      pendingPublication(std::nullopt, local.id, std::nullopt, SyncOperation::create, now));
        }
    }
}
