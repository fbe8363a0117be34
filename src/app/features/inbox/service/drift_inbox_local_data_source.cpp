/*
 * Translates between inbox rows and items and runs the statements on them. Reads pass each row
 * through `toInboxItem`, and inserts and updates build a full row with `allColumns`, so the two
 * mappings must mirror each other. Tags live in one column as a JSON list. Deleting an item with
 * its conversion sessions also calls on the conversion data source, over the same connection.
 */
#include "features/inbox/service/drift_inbox_local_data_source.h"

#include "core/database/tables/inbox_items.h"
#include "core/database/user_rows.h"
#include "core/utils/json_fields.h"
#include "core/utils/json_string_list.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"

namespace {

QStringList tagsOf(const QString& tagsJson)
{
    // Valid JSON is not enough: `[]` gives an empty list, while `{"a":1}` parses but is refused
    // because it is not an array.
    const Json tags = json::parse(tagsJson);
    if (!tags.is_array()) {
        throw JsonShapeError("tags_json");
    }
    QStringList texts;
    for (const Json& tag : tags) {
        texts << json::textForm(tag);
    }
    return texts;
}

InboxItem toInboxItem(const InboxRecord& row)
{
    return InboxItem{
        .id = row.id,
        .userId = row.userId,
        .type = fromStorage<InboxType>(row.type),
        .title = row.title,
        .summary = row.summary,
        .discussionProcess = row.discussionProcess,
        .conclusion = row.conclusion,
        .openQuestions = row.openQuestions,
        .nextSteps = row.nextSteps,
        .sourceType = row.sourceType,
        .sourceLabel = row.sourceLabel,
        .sourceUrl = row.sourceUrl,
        .sourceReference = row.sourceReference,
        .tags = tagsOf(row.tagsJson),
        .status = fromStorage<InboxStatus>(row.status),
        .convertedContentId = row.convertedContentId,
        .createdAt = row.createdAt,
        .updatedAt = row.updatedAt,
    };
}

// A field added to the item must be set here and in `toInboxItem`, or it is lost on the way to or
// from the database.
InboxItemsCompanion allColumns(const InboxItem& item)
{
    InboxItemsCompanion row;
    row.id = item.id;
    row.userId = item.userId;
    row.type = toStorage(item.type);
    row.title = item.title;
    row.summary = item.summary;
    row.discussionProcess = item.discussionProcess;
    row.conclusion = item.conclusion;
    row.openQuestions = item.openQuestions;
    row.nextSteps = item.nextSteps;
    row.sourceType = item.sourceType;
    row.sourceLabel = item.sourceLabel;
    row.sourceUrl = item.sourceUrl;
    row.sourceReference = item.sourceReference;
    row.tagsJson = json::encodeStringList(item.tags);
    row.status = toStorage(item.status);
    row.convertedContentId = item.convertedContentId;
    row.createdAt = item.createdAt;
    row.updatedAt = item.updatedAt;
    return row;
}

} // namespace

QList<InboxItem> DriftInboxLocalDataSource::readForUser(SqlConnection& sql, const QString& userId) const
{
    // The user id is bound to the placeholder and not pasted into the SQL. A row with a malformed
    // tags column fails the whole list instead of being left out.
    return user_rows::toModels(sql.select<InboxItemsTable>("WHERE user_id = ? ORDER BY updated_at DESC", userId),
                               toInboxItem);
}

std::optional<InboxItem> DriftInboxLocalDataSource::readByIdForUser(SqlConnection& sql, const QString& id,
                                                                    const QString& userId) const
{
    return user_rows::readById<InboxItemsTable>(sql, id, userId, toInboxItem);
}

void DriftInboxLocalDataSource::insert(SqlConnection& sql, const InboxItem& item) const
{
    sql.insert(allColumns(item));
}

bool DriftInboxLocalDataSource::updateForUser(SqlConnection& sql, const InboxItem& item) const
{
    // The item's own id and owner choose the row as well as fill it, so an item carrying a
    // different owner matches nothing and gives false.
    return user_rows::update(sql, allColumns(item), item.id, item.userId);
}

bool DriftInboxLocalDataSource::deleteForUser(SqlConnection& sql, const QString& id, const QString& userId) const
{
    return user_rows::remove<InboxItemsTable>(sql, id, userId);
}

DriftInboxLocalDataSource::Removal DriftInboxLocalDataSource::deleteWithDependentsForUser(SqlConnection& sql,
                                                                                       const QString& id,
                                                                                       const QString& userId) const
{
    // Stops before the sessions are touched when the user does not own the item; the empty result
    // reads as not deleted, with no session ids.
    if (!readByIdForUser(sql, id, userId)) {
        return {};
    }
    // Kept as a separate statement ahead of the return: inside the initialiser, `deleted` is
    // evaluated first, so the item's delete would run while sessions still refer to it.
    QStringList sessionIds = DriftConversionLocalDataSource().deleteForInboxItem(sql, id, userId);
    return {.deleted = deleteForUser(sql, id, userId), .removedSessionIds = std::move(sessionIds)};
}
