/*
 * Translates inbox items to and from the JSON of the cloud API. Both outgoing bodies use one field
 * writer, handed to the cloud_wire builders as a callback, so create and patch cannot drift apart
 * in their item fields. The incoming direction reads each key through JsonFields and builds the
 * item in a single expression. Nothing here touches the database or keeps state.
 */
#include "features/inbox/sync/inbox_remote_mapper.h"

#include "core/utils/json_fields.h"
#include "core/utils/json_string_list.h"
#include "features/sync/cloud_wire.h"

namespace {

// Leaves the id and the version to the cloud_wire builders and writes only what create and patch
// share. A field added here reaches both bodies at once, but it needs its own line in
// inboxFromJson to survive the way back.
void addItemFields(Json& body, const InboxItem& item)
{
    body["type"] = toStorage(item.type).toStdString();
    body["title"] = item.title.toStdString();
    body["summary"] = item.summary.toStdString();
    body["discussionProcess"] = json::textOrNull(item.discussionProcess);
    body["conclusion"] = json::textOrNull(item.conclusion);
    body["openQuestions"] = json::textOrNull(item.openQuestions);
    body["nextSteps"] = json::textOrNull(item.nextSteps);
    body["sourceType"] = item.sourceType.toStdString();
    body["sourceLabel"] = json::textOrNull(item.sourceLabel);
    body["sourceUrl"] = json::textOrNull(item.sourceUrl);
    body["sourceReference"] = json::textOrNull(item.sourceReference);
    body["tags"] = json::stringArray(item.tags);
    body["status"] = toStorage(item.status).toStdString();
    body["convertedContentId"] = json::textOrNull(item.convertedContentId);
}

} // namespace

Json inboxCreateBody(const InboxItem& item)
{
    return cloud_wire::createBody(item, addItemFields);
}

Json inboxPatchBody(const InboxItem& item, qint64 version)
{
    return cloud_wire::patchBody(item, version, addItemFields);
}

InboxItem inboxFromJson(const Json& resource, const QString& userId)
{
    const JsonFields fields(resource, "inbox item");
    // The owner comes from the caller, not from the resource. The initializers must stay in the
    // order in which InboxItem declares its members, or this does not compile. A default is filled
    // in only where the item holds a plain string.
    return InboxItem{
        .id = fields.string("id"),
        .userId = userId,
        .type = fields.storedValue("type", InboxType::idea),
        .title = fields.string("title"),
        .summary = fields.optionalString("summary").value_or(QString()),
        .discussionProcess = fields.optionalString("discussionProcess"),
        .conclusion = fields.optionalString("conclusion"),
        .openQuestions = fields.optionalString("openQuestions"),
        .nextSteps = fields.optionalString("nextSteps"),
        .sourceType = fields.optionalString("sourceType").value_or(QStringLiteral("manual")),
        .sourceLabel = fields.optionalString("sourceLabel"),
        .sourceUrl = fields.optionalString("sourceUrl"),
        .sourceReference = fields.optionalString("sourceReference"),
        .tags = fields.textForms("tags"),
        .status = fields.storedValue("status", InboxStatus::unprocessed),
        .convertedContentId = fields.optionalString("convertedContentId"),
        .createdAt = fields.instant("createdAt"),
        .updatedAt = fields.instant("updatedAt"),
    };
}
