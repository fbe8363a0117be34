#include "core/database/tables/content_items.h"
#include "core/database/tables/platform_publications.h"
#include "core/platform/clock.h"
#include "features/content/service/drift_content_data_source.h"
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

class ContentPush final : public SyncPushKind {
public:
    ContentPush(ContentRemoteDataSource& remote, std::shared_ptr<Clock> clock)
        : remote_(remote), clock_(clock), store_(std::move(clock))
    {
    }

    PushRules rules() const override
    {
        return {.dropsDeleteWithoutRow = true,
                .updateNeedsVersion = true,
                .conflictKeepsWholeAnswer = false,
                .deleteNotFoundIsConflict = false,
                .deleteResends = 3};
    }

    std::optional<PushRow> readRow(SqlConnection& sql, const QString& id, const QString& userId,
                                   std::optional<qint64> serverVersion) const override
    {
        const std::optional<ContentItem> item = contents_.readByIdForUser(sql, id, userId);
        if (!item) {
            return std::nullopt;
        }
        return PushRow{.createBody = contentCreateBody(*item, visiblePublications(sql, id, userId),
                                                       contents_.readSourceForContent(sql, id, userId)),
                       .patchBody = patchBodyOf(*item, serverVersion, contentPatchBody),
                       .parents = {{SyncResourceType::project, item->projectId}}};
    }

    bool belongsToAnotherUser(SqlConnection& sql, const QString& id, const QString& userId) const override
    {
        return rowOfAnotherUser<ContentItemsTable>(sql, id, userId);
    }

    // The publications and the origin record go with the item (the schema cascades); so do the
    // publications' sync records.
    void deleteRow(SqlConnection& sql, const QString& id, const QString& userId) const override
    {
        for (const PlatformPublication& publication : contents_.readForContent(sql, id, userId)) {
            store_.remove(sql, SyncResourceType::platformPublication, publication.id);
        }
        contents_.deleteForUser(sql, id, userId);
    }

    // The answer names the publications the server now holds for the item: each one not waiting
    // for a push of its own is synced at its version there. The local rows are not touched.
    void afterAcceptedWrite(SqlConnection& sql, const QString& id, const QString& userId,
                            const Json& answer) const override
    {
        const Instant now = clock_->now();
        for (const PlatformPublication& publication : publicationsFromJson(answer, id, userId)) {
            const std::optional<SyncRecord> existing =
                store_.read(sql, SyncResourceType::platformPublication, publication.id);
            if (existing && existing->syncStatus == SyncStatus::pending) {
                continue;
            }
            const SyncRecord synced =
                syncedPublication(existing, publication.id, publicationVersion(answer, publication.id), now);
            if (existing) {
                store_.update(sql, synced);
            } else {
                store_.insert(sql, synced);
            }
        }
    }

    QCoro::Task<ApiHttpResult> create(const PushRow& row) const override { return remote_.createContent(row.createBody); }
    QCoro::Task<ApiHttpResult> patch(QString id, Json body) const override
    {
        return remote_.patchContent(std::move(id), std::move(body));
    }
    QCoro::Task<ApiHttpResult> remove(QString id, qint64 version) const override
    {
        return remote_.deleteContent(std::move(id), version);
    }

private:
    // The item's publications but those whose delete waits for the push.
    QList<PlatformPublication> visiblePublications(SqlConnection& sql, const QString& id, const QString& userId) const
    {
        const QSet<QString> hidden = store_.hiddenIds(sql, SyncResourceType::platformPublication);
        QList<PlatformPublication> visible = contents_.readForContent(sql, id, userId);
        visible.removeIf([&hidden](const PlatformPublication& publication) { return hidden.contains(publication.id); });
        return visible;
    }

    ContentRemoteDataSource& remote_;
    std::shared_ptr<Clock> clock_;
    SyncMetadataStore store_;
    DriftContentDataSource contents_;
};

class PublicationPush final : public SyncPushKind {
public:
    explicit PublicationPush(ContentRemoteDataSource& remote) : remote_(remote) {}

    PushRules rules() const override
    {
        return {.dropsDeleteWithoutRow = true, .createsBeforeVersionlessDelete = false};
    }

    // While the content item waits for its first create, the publication travels inside it.
    std::optional<PushRow> readRow(SqlConnection& sql, const QString& id, const QString& userId,
                                   std::optional<qint64> serverVersion) const override
    {
        const std::optional<PlatformPublication> publication = publications_.readPublicationByIdForUser(sql, id, userId);
        if (!publication) {
            return std::nullopt;
        }
        return PushRow{.createBody = publicationBody(*publication),
                       .patchBody = patchBodyOf(*publication, serverVersion, publicationPatchBody),
                       .createParentId = publication->contentId,
                       .parents = {{SyncResourceType::content, publication->contentId}}};
    }

    bool belongsToAnotherUser(SqlConnection& sql, const QString& id, const QString& userId) const override
    {
        return rowOfAnotherUser<PlatformPublicationsTable>(sql, id, userId);
    }

    void deleteRow(SqlConnection& sql, const QString& id, const QString& userId) const override
    {
        publications_.deletePublicationForUser(sql, id, userId);
    }

    QCoro::Task<ApiHttpResult> create(const PushRow& row) const override
    {
        return remote_.createPublication(row.createParentId.value_or(QString()), row.createBody);
    }
    QCoro::Task<ApiHttpResult> patch(QString id, Json body) const override
    {
        return remote_.patchPublication(std::move(id), std::move(body));
    }
    QCoro::Task<ApiHttpResult> remove(QString id, qint64 version) const override
    {
        return remote_.deletePublication(std::move(id), version);
    }

private:
    ContentRemoteDataSource& remote_;
    DriftContentDataSource publications_;
};

} // namespace

void addContentPushKinds(SyncPushKinds& kinds, ContentRemoteDataSource& remote, std::shared_ptr<Clock> clock)
{
    kinds.insert(SyncResourceType::content, std::make_shared<ContentPush>(remote, std::move(clock)));
    kinds.insert(SyncResourceType::platformPublication, std::make_shared<PublicationPush>(remote));
}
