#include "core/database/tables/content_items.h"
#include "core/database/tables/platform_publications.h"
#include "core/platform/clock.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/content/service/drift_platform_publication_data_source.h"
#include "features/content/sync/content_remote_data_source.h"
#include "features/content/sync/content_remote_mapper.h"
#include "features/sync/service/sync_metadata_store.h"
#include "features/sync/service/sync_push_kinds.h"

namespace {

// The version that a content answer's "publications" give the publication `id`; 1 when none does.
qint64 publicationVersion(const Json& answer, const QString& id)
{
    const auto publications = answer.find("publications");
    if (publications == answer.end() || !publications->is_array()) {
        return 1;
    }
    for (const Json& element : *publications) {
        const auto version = element.is_object() ? element.find("version") : element.end();
        if (json::stringAt(element, "id") == id && version != element.end() && version->is_number_integer()) {
            return version->get<qint64>();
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

// The item's publications but those whose delete waits for the push.
QList<PlatformPublication> visiblePublications(SqlConnection& sql, const SyncMetadataStore& store, const QString& id,
                                               const QString& userId)
{
    const QSet<QString> hidden = store.hiddenIds(sql, SyncResourceType::platformPublication);
    QList<PlatformPublication> visible = DriftContentDataSource().readForContent(sql, id, userId);
    visible.removeIf([&hidden](const PlatformPublication& publication) { return hidden.contains(publication.id); });
    return visible;
}

// A publication record that waits for the push of `operation`, at the server's `version` if any.
SyncRecord pendingPublication(const std::optional<SyncRecord>& existing, const QString& id,
                              std::optional<qint64> version, SyncOperation operation, Instant now)
{
    SyncRecord record = syncedPublication(existing, id, 0, now);
    record.serverVersion = version;
    record.syncStatus = SyncStatus::pending;
    record.pendingOperation = operation;
    return record;
}

void putRecord(SqlConnection& sql, const SyncMetadataStore& store, bool exists, const SyncRecord& record)
{
    if (exists) {
        store.update(sql, record);
    } else {
        store.insert(sql, record);
    }
}

// The answer names the publications the server now holds for the item: each one not waiting for a
// push of its own is synced at its version there. Publications without a record of their own
// travelled inside the item's first create; one changed or added here while that create was out
// (its change went onto the item's record) is not in the answer as it is now, so it waits for its
// own update or create instead. The local rows are not touched.
void syncPublicationsOf(SqlConnection& sql, const SyncMetadataStore& store, const QString& id, const QString& userId,
                        const Json& answer, Instant now)
{
    const DriftPlatformPublicationDataSource publications;
    QSet<QString> named;
    for (const PlatformPublication& remote : publicationsFromJson(answer, id, userId)) {
        named.insert(remote.id);
        const std::optional<SyncRecord> existing = store.read(sql, SyncResourceType::platformPublication, remote.id);
        if (existing && existing->syncStatus == SyncStatus::pending) {
            continue;
        }
        const qint64 version = publicationVersion(answer, remote.id);
        const std::optional<PlatformPublication> local = publications.readPublicationByIdForUser(sql, remote.id, userId);
        const bool changedHere = !existing && local
                                 && publicationPatchBody(*local, version) != publicationPatchBody(remote, version);
        putRecord(sql, store, existing.has_value(),
                  changedHere ? pendingPublication(existing, remote.id, version, SyncOperation::update, now)
                              : syncedPublication(existing, remote.id, version, now));
    }
    for (const PlatformPublication& local : visiblePublications(sql, store, id, userId)) {
        if (!named.contains(local.id) && !store.read(sql, SyncResourceType::platformPublication, local.id)) {
            putRecord(sql, store, false,
                      pendingPublication(std::nullopt, local.id, std::nullopt, SyncOperation::create, now));
        }
    }
}

// The item carries its publications and origin record in its create; its delete takes them along
// (the schema cascades), with the publications' sync records.
std::shared_ptr<const SyncPushKind> contentKind(ContentRemoteDataSource& remote, std::shared_ptr<Clock> clock)
{
    using Remote = ContentRemoteDataSource;
    auto kind = pushKindOf<ContentItemsTable>(&DriftContentDataSource::deleteForUser, remote, &Remote::patchContent,
                                                                      &Remote::deleteContent);
    kind->rules = {.dropsDeleteWithoutRow = true,
                   .updateNeedsVersion = true,
                   .conflictKeepsWholeAnswer = false,
                   .deleteNotFoundIsConflict = false,
                   .deleteResends = 3};
    const SyncMetadataStore store(clock);
    kind->readRow = [store](SqlConnection& sql, const QString& id, const QString& userId, std::optional<qint64> version) {
        const DriftContentDataSource contents;
        return pushRowOf(contents.readByIdForUser(sql, id, userId), [&](const ContentItem& item) {
            return PushRow{.createBody = contentCreateBody(item, visiblePublications(sql, store, id, userId),
                                                           contents.readSourceForContent(sql, id, userId)),
                           .patchBody = patchBodyOf(item, version, contentPatchBody),
                           .parents = {{SyncResourceType::project, item.projectId}}};
        });
    };
    kind->deleteRow = [store](SqlConnection& sql, const QString& id, const QString& userId) {
        const DriftContentDataSource contents;
        for (const PlatformPublication& publication : contents.readForContent(sql, id, userId)) {
            store.remove(sql, SyncResourceType::platformPublication, publication.id);
        }
        contents.deleteForUser(sql, id, userId);
    };
    kind->afterAcceptedWrite = [store, clock](SqlConnection& sql, const QString& id, const QString& userId,
                                              const Json& answer) {
        syncPublicationsOf(sql, store, id, userId, answer, clock->now());
    };
    kind->create = createWith(remote, &Remote::createContent);
    return kind;
}

// While its content item waits for its first create, a publication travels inside that create. A
// delete without a server version (a publication the feed brought in) goes against version 1.
std::shared_ptr<const SyncPushKind> publicationKind(ContentRemoteDataSource& remote)
{
    using Remote = ContentRemoteDataSource;
    auto kind = pushKindOf<PlatformPublicationsTable>(
        &DriftPlatformPublicationDataSource::deletePublicationForUser, remote, &Remote::patchPublication, &Remote::deletePublication);
    kind->rules = {.dropsDeleteWithoutRow = true, .createsBeforeVersionlessDelete = false};
    kind->readRow = [](SqlConnection& sql, const QString& id, const QString& userId, std::optional<qint64> version) {
        return pushRowOf(DriftPlatformPublicationDataSource().readPublicationByIdForUser(sql, id, userId),
                         [&](const PlatformPublication& publication) {
                             return PushRow{.createBody = publicationBody(publication),
                                            .patchBody = patchBodyOf(publication, version, publicationPatchBody),
                                            .createParentId = publication.contentId,
                                            .parents = {{SyncResourceType::content, publication.contentId}}};
                         });
    };
    kind->create = createUnderParent(remote, &Remote::createPublication);
    return kind;
}

} // namespace

void addContentPushKinds(SyncPushKinds& kinds, ContentRemoteDataSource& remote, std::shared_ptr<Clock> clock)
{
    kinds.insert(SyncResourceType::content, contentKind(remote, std::move(clock)));
    kinds.insert(SyncResourceType::platformPublication, publicationKind(remote));
}
