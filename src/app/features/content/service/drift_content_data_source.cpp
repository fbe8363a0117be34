/*
 * Turns "content_items" rows into ContentItem values and back. Reads select by user id and map
 * each row with toContentItem, while insert and update both take their values from
 * changeableColumns, so a column missing there is missing in both. The user_rows helpers handle
 * the id and the owner.
 */
#include "features/content/service/drift_content_data_source.h"

#include "core/database/tables/content_items.h"
#include "core/database/user_rows.h"
#include "core/utils/json_string_list.h"

namespace {

// Publications stay empty because they live in their own table; callers that need them read them
// separately.
ContentItem toContentItem(const ContentItemRecord& row)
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

// Every column an update may change.
ContentItemsCompanion changeableColumns(const ContentItem& item)
{
    // Id, owner and creation time are left out, so an update cannot hand an item to another user
    // or change its age. The rest is set even when none, so callers must pass a complete item.
    ContentItemsCompanion row;
    row.projectId = item.projectId;
    row.title = item.title;
    row.subtitle = item.subtitle;
    row.description = item.description;
    row.contentType = toStorage(item.contentType);
    row.stage = toStorage(item.stage);
    row.platform = toStorage(item.platform);
    row.hook = item.hook;
    row.script = item.script;
    row.visualPlan = item.visualPlan;
    row.coverTitle = item.coverTitle;
    row.coverSubtitle = item.coverSubtitle;
    row.topicsJson = json::encodeStringList(item.topics);
    row.notes = item.notes;
    row.plannedRecordDate = item.plannedRecordDate;
    row.plannedPublishAt = item.plannedPublishAt;
    row.publishedAt = item.publishedAt;
    row.updatedAt = item.updatedAt;
    return row;
}

} // namespace

QList<ContentItem> DriftContentDataSource::readForUser(SqlConnection& sql, const QString& userId) const
{
    return user_rows::toModels(sql.select<ContentItemsTable>("WHERE user_id = ? ORDER BY updated_at DESC", userId),
                               toContentItem);
}

QList<ContentItem> DriftContentDataSource::readForProject(SqlConnection& sql, const QString& projectId,
                                                          const QString& userId) const
{
    // The values bind in the order of the question marks: first the project, then the user.
    return user_rows::toModels(
        sql.select<ContentItemsTable>("WHERE project_id = ? AND user_id = ? ORDER BY updated_at DESC", projectId,
                                      userId),
        toContentItem);
}

std::optional<ContentItem> DriftContentDataSource::readByIdForUser(SqlConnection& sql, const QString& id,
                                                                   const QString& userId) const
{
    return user_rows::readById<ContentItemsTable>(sql, id, userId, toContentItem);
}

void DriftContentDataSource::insert(SqlConnection& sql, const ContentItem& item) const
{
    // The item is passed along with the columns because changeableColumns lacks the id, owner and
    // creation time that a new row needs.
    user_rows::insert(sql, changeableColumns(item), item);
}

bool DriftContentDataSource::updateForUser(SqlConnection& sql, const ContentItem& item) const
{
    // The row is picked by the item's own id and owner, so an item with a wrong userId matches
    // nothing and gives false.
    return user_rows::update(sql, changeableColumns(item), item.id, item.userId);
}

bool DriftContentDataSource::deleteForUser(SqlConnection& sql, const QString& id, const QString& userId) const
{
    // Another user's item gives false, not an exception; the caller decides whether that is a
    // failure.
    return user_rows::remove<ContentItemsTable>(sql, id, userId);
}
