#include "features/content/service/drift_content_data_source.h"

#include "core/database/tables/content_items.h"
#include "core/database/user_rows.h"
#include "core/utils/json_string_list.h"

namespace {

ContentItem toModel(const ContentItemRecord& row)
{
    return ContentItem{
        .id = row.id,
        .userId = row.userId,
        .projectId = row.projectId,
        .title = row.title,
        .subtitle = row.subtitle,
        .description = row.description,
        .contentType = fromStorage<ContentType>(row.contentType),
        .stage = fromStorage<ContentStage>(row.stage),
        .platform = fromStorage<ContentPlatform>(row.platform),
        .hook = row.hook,
        .script = row.script,
        .visualPlan = row.visualPlan,
        .coverTitle = row.coverTitle,
        .coverSubtitle = row.coverSubtitle,
        .topics = json::decodeStringList(row.topicsJson),
        .plannedRecordDate = row.plannedRecordDate,
        .plannedPublishAt = row.plannedPublishAt,
        .publishedAt = row.publishedAt,
        .notes = row.notes,
        .publications = {},
        .createdAt = row.createdAt,
        .updatedAt = row.updatedAt,
    };
}

} // namespace

std::optional<ContentItem> DriftContentDataSource::readByIdForUser(SqlConnection& sql, const QString& id,
                                                                   const QString& userId) const
{
    return user_rows::readById<ContentItemsTable>(sql, id, userId, toModel);
}
