/*
 * Maps "platform_publications" rows to PlatformPublication and back. Lists come oldest first and
 * include publications that wait for their cloud delete, so callers that show them must filter.
 * Insert and update share changeableColumns, and each statement is tied to the owner's user id.
 */
#include "features/content/service/drift_platform_publication_data_source.h"

#include "core/database/tables/platform_publications.h"
#include "core/database/user_rows.h"

namespace {

// The column is named publishStatus and the field publicationStatus; both mean the same value.
PlatformPublication toPublication(const PlatformPublicationRecord& row)
{
    return PlatformPublication{
        .id = row.id,
        .userId = row.userId,
        .contentId = row.contentId,
        .platform = fromStorage<ContentPlatform>(row.platform),
        .publicationStatus = fromStorage<PublicationStatus>(row.publishStatus),
        .plannedPublishTime = row.plannedPublishTime,
        .actualPublishTime = row.actualPublishTime,
        .originalUrl = row.originalUrl,
        .platformPostId = row.platformPostId,
        .createdAt = row.createdAt,
        .updatedAt = row.updatedAt,
    };
}

// Every column an update may change.
PlatformPublicationsCompanion changeableColumns(const PlatformPublication& publication)
{
    // Id, owner, content id and creation time are left out, so an update cannot move a publication
    // to another item or user. The optional fields are set even when none, so the caller must pass
    // the complete publication.
    PlatformPublicationsCompanion row;
    row.platform = toStorage(publication.platform);
    row.publishStatus = toStorage(publication.publicationStatus);
    row.plannedPublishTime = publication.plannedPublishTime;
    row.actualPublishTime = publication.actualPublishTime;
    row.originalUrl = publication.originalUrl;
    row.platformPostId = publication.platformPostId;
    row.updatedAt = publication.updatedAt;
    return row;
}

} // namespace

std::optional<PlatformPublication> DriftPlatformPublicationDataSource::readPublicationByIdForUser(
    SqlConnection& sql, const QString& id, const QString& userId) const
{
    return user_rows::readById<PlatformPublicationsTable>(sql, id, userId, toPublication);
}

QList<PlatformPublication> DriftPlatformPublicationDataSource::readForContent(SqlConnection& sql,
                                                                              const QString& contentId,
                                                                              const QString& userId) const
{
    // The order matters to callers that take the first of equals, such as the search for the
    // earliest publish time. Rows with the same created_at have no fixed order among themselves.
    return user_rows::toModels(sql.select<PlatformPublicationsTable>(
                                   "WHERE content_id = ? AND user_id = ? ORDER BY created_at ASC", contentId, userId),
                               toPublication);
}

QList<PlatformPublication> DriftPlatformPublicationDataSource::readPublicationsForUser(SqlConnection& sql,
                                                                                       const QString& userId) const
{
    // One query covers the publications of all the user's items; contentId tells which item each
    // belongs to.
    return user_rows::toModels(
        sql.select<PlatformPublicationsTable>("WHERE user_id = ? ORDER BY created_at ASC", userId), toPublication);
}

void DriftPlatformPublicationDataSource::insertPublication(SqlConnection& sql,
                                                           const PlatformPublication& publication) const
{
    PlatformPublicationsCompanion row = changeableColumns(publication);
    // The content id is set only on insert, because changeableColumns leaves it out.
    row.contentId = publication.contentId;
    user_rows::insert(sql, std::move(row), publication);
}

bool DriftPlatformPublicationDataSource::updatePublicationForUser(SqlConnection& sql,
                                                                  const PlatformPublication& publication) const
{
    // False means that no row of this id and owner matched; nothing is inserted in its place.
    return user_rows::update(sql, changeableColumns(publication), publication.id, publication.userId);
}

bool DriftPlatformPublicationDataSource::deletePublicationForUser(SqlConnection& sql, const QString& id,
                                                                  const QString& userId) const
{
    // Deletes the row at once and records nothing for sync. The item's primary platform and
    // publish date are not recomputed here, so a caller has to run both synchronize services
    // afterwards in the same job.
    return user_rows::remove<PlatformPublicationsTable>(sql, id, userId);
}
