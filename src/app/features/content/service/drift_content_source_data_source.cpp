/*
 * Maps "content_sources" rows to ContentSource and back. Two lookups find a source by its content
 * item or by its request id, each within one user's rows, and a single insert writes it; there is
 * no update.
 */
#include "features/content/service/drift_content_source_data_source.h"

#include "core/database/sql_connection.h"
#include "core/database/tables/content_sources.h"

namespace {

// The source type is converted from its stored form; the other fields are copied unchanged.
ContentSource toContentSource(const ContentSourceRecord& row)
{
    return ContentSource{
        .id = row.id,
        .userId = row.userId,
        .contentId = row.contentId,
        .sourceType = fromStorage<ContentSourceType>(row.sourceType),
        .sourceName = row.sourceName,
        .sourceAgent = row.sourceAgent,
        .originalUrl = row.originalUrl,
        .rawSourceText = row.rawSourceText,
        .sourceRequestId = row.sourceRequestId,
        .draftFingerprint = row.draftFingerprint,
        .createdAt = row.createdAt,
    };
}

} // namespace

std::optional<ContentSource> DriftContentSourceDataSource::readSourceForContent(SqlConnection& sql,
                                                                                const QString& contentId,
                                                                                const QString& userId) const
{
    // The first row is enough, since the table's unique key allows one source per content item.
    const auto row = sql.selectFirst<ContentSourcesTable>("WHERE content_id = ? AND user_id = ?", contentId, userId);
    return row ? std::optional(toContentSource(*row)) : std::nullopt;
}

std::optional<ContentSource> DriftContentSourceDataSource::readByRequestIdForUser(SqlConnection& sql,
                                                                                  const QString& sourceRequestId,
                                                                                  const QString& userId) const
{
    // Request ids are unique per user, so two users may use the same one and each finds their own
    // source. A source stored without a request id cannot match, because in SQL null equals
    // nothing.
    const auto row =
        sql.selectFirst<ContentSourcesTable>("WHERE source_request_id = ? AND user_id = ?", sourceRequestId, userId);
    return row ? std::optional(toContentSource(*row)) : std::nullopt;
}

void DriftContentSourceDataSource::insertSource(SqlConnection& sql, const ContentSource& source) const
{
    // The factory takes the six values named here; the remaining five are assigned below. A field
    // added to ContentSource has to be added here and in toContentSource, or it is lost between
    // write and read.
    ContentSourcesCompanion row = ContentSourcesCompanion::insert(
        source.id, source.userId, source.contentId, toStorage(source.sourceType), source.draftFingerprint,
        source.createdAt);
    row.sourceName = source.sourceName;
    row.sourceAgent = source.sourceAgent;
    row.originalUrl = source.originalUrl;
    row.rawSourceText = source.rawSourceText;
    row.sourceRequestId = source.sourceRequestId;
    sql.insert(row);
}
