/*
 * Converts content items, publications and origin records between the local records and the cloud
 * API's JSON. On the way out, create and patch bodies share helpers for their common fields, so
 * both carry the same keys for them. On the way in, the item, its publications and its origin
 * record are read by separate calls on the same resource, and the caller stores them. The
 * functions keep no state and take the owner's id as an argument, because the owner is not read
 * from the resource.
 */
#include "features/content/sync/content_remote_mapper.h"

#include "core/id/uuid_v7.h"
#include "core/utils/json.h"
#include "core/utils/json_fields.h"
#include "core/utils/json_string_list.h"
#include "features/sync/cloud_wire.h"

namespace {

// Shared by the create and patch bodies. An absent value goes out as null instead of being left
// out, so a patch also tells the cloud about a field that was emptied here. A new field added here
// reaches both bodies at once.
void addAssetFields(Json& body, const ContentItem& item)
{
    body["hook"] = json::textOrNull(item.hook);
    body["script"] = json::textOrNull(item.script);
    body["visualPlan"] = json::textOrNull(item.visualPlan);
    body["coverTitle"] = json::textOrNull(item.coverTitle);
    body["coverSubtitle"] = json::textOrNull(item.coverSubtitle);
    body["topics"] = json::stringArray(item.topics);
    body["plannedRecordDate"] = cloud_wire::date(item.plannedRecordDate);
    body["notes"] = json::textOrNull(item.notes);
}

// Leaves the platform out because patches use this helper too; publicationBody adds it for
// creates.
void addPublicationFields(Json& body, const PlatformPublication& publication)
{
    body["publishStatus"] = json::storageText(publication.publicationStatus);
    body["plannedPublishTime"] = json::instantOrNull(publication.plannedPublishTime);
    body["actualPublishTime"] = json::instantOrNull(publication.actualPublishTime);
    body["originalUrl"] = json::textOrNull(publication.originalUrl);
    body["platformPostId"] = json::textOrNull(publication.platformPostId);
}

// Each call draws a new id, so two create bodies built for the same item differ at "/source/id".
// The fingerprint depends on the item's id alone: item "c1" gives "manual:c1" each time.
Json manualSourceBody(const QString& contentId)
{
    return Json{
        {"id", createUuidV7().toStdString()},
        {"sourceType", json::storageText(ContentSourceType::manual)},
        {"sourceName", "Ostrel"},
        {"draftFingerprint", QStringLiteral("manual:%1").arg(contentId).toStdString()},
    };
}

// Tries three steps in order: the resource's own "primaryPlatform", the first publication that
// belongs to the item, then douyin. The item's id is needed for the second step, so that a
// publication naming another item cannot decide the platform.
ContentPlatform primaryPlatformOf(const JsonFields& fields, const QString& contentId)
{
    if (const std::optional<QString> primary = fields.optionalString("primaryPlatform")) {
        return fromStorage<ContentPlatform>(*primary);
    }
    const QList<Json> publications = ownPublicationElements(fields.object(), contentId);
    if (publications.isEmpty()) {
        return ContentPlatform::douyin;
    }
    // Here "platform" is a required key: a first publication without it fails the mapping of the
    // whole item instead of falling through to douyin.
    return fromStorage<ContentPlatform>(JsonFields(publications.constFirst()).string("platform"));
}

} // namespace

Json contentCreateBody(const ContentItem& item, const QList<PlatformPublication>& publications,
                       const std::optional<ContentSource>& source)
{
    Json body{
        {"id", item.id.toStdString()},
        {"projectId", cloud_wire::reference(item.projectId)},
        {"title", item.title.toStdString()},
        {"subtitle", json::textOrNull(item.subtitle)},
        {"summary", json::textOrNull(item.description)},
        {"contentType", json::storageText(item.contentType)},
        {"stage", json::storageText(item.stage)},
    };
    addAssetFields(body, item);
    // Starts as an explicit array so that an item without publications sends an empty list and not
    // null.
    Json publicationBodies = Json::array();
    for (const PlatformPublication& publication : publications) {
        publicationBodies.push_back(publicationBody(publication));
    }
    body["publications"] = std::move(publicationBodies);
    body["source"] = source ? sourceBody(*source) : manualSourceBody(item.id);
    return body;
}

Json contentPatchBody(const ContentItem& item, qint64 version)
{
    // Publications and the origin record stay out of a patch: publications have patch and delete
    // requests of their own, and the origin record goes out with the create.
    Json body{
        {"version", version},
        {"title", item.title.toStdString()},
        {"subtitle", json::textOrNull(item.subtitle)},
        {"summary", json::textOrNull(item.description)},
        {"contentType", json::storageText(item.contentType)},
        {"stage", json::storageText(item.stage)},
        {"projectId", cloud_wire::reference(item.projectId)},
    };
    addAssetFields(body, item);
    return body;
}

Json publicationBody(const PlatformPublication& publication)
{
    // Also used for the elements of "publications" in contentCreateBody, so a publication looks
    // the same whether it is created with its item or later on its own. The platform is set here
    // because a patch does not carry it.
    return cloud_wire::createBody(publication, [](Json& body, const PlatformPublication& created) {
        body["platform"] = json::storageText(created.platform);
        addPublicationFields(body, created);
    });
}

Json publicationPatchBody(const PlatformPublication& publication, qint64 version)
{
    // The body depends on the version as well as the fields, so two of these bodies can be
    // compared for equal content when both are built with the same version.
    return cloud_wire::patchBody(publication, version, addPublicationFields);
}

Json sourceBody(const ContentSource& source)
{
    return Json{
        {"id", source.id.toStdString()},
        {"sourceType", json::storageText(source.sourceType)},
        {"sourceName", json::textOrNull(source.sourceName)},
        {"sourceAgent", json::textOrNull(source.sourceAgent)},
        {"originalUrl", json::textOrNull(source.originalUrl)},
        {"rawSourceText", json::textOrNull(source.rawSourceText)},
        {"sourceRequestId", json::textOrNull(source.sourceRequestId)},
        {"draftFingerprint", source.draftFingerprint.toStdString()},
    };
}

ContentItem contentFromJson(const Json& resource, const QString& userId,
                            const std::optional<QString>& preservedProjectId)
{
    const JsonFields fields(resource, "content");
    const std::optional<QString> projectId = fields.optionalString("projectId");
    // Read ahead of the record because primaryPlatformOf needs the id to pick out the item's own
    // publications.
    const QString id = fields.string("id");
    // The cloud's project link wins when there is one; the preserved link fills in for null. The
    // list of publications stays empty here, so a caller that wants them calls
    // publicationsFromJson on the same resource.
    return ContentItem{
        .id = id,
        .userId = userId,
        .projectId = projectId ? projectId : preservedProjectId,
        .title = fields.string("title"),
        .subtitle = fields.optionalString("subtitle"),
        .description = fields.optionalString("summary"),
        .contentType = fields.storedValue("contentType", ContentType::shortVideo),
        .stage = fields.storedValue("stage", ContentStage::idea),
        .platform = primaryPlatformOf(fields, id),
        .hook = fields.optionalString("hook"),
        .script = fields.optionalString("script"),
        .visualPlan = fields.optionalString("visualPlan"),
        .coverTitle = fields.optionalString("coverTitle"),
        .coverSubtitle = fields.optionalString("coverSubtitle"),
        .topics = fields.textForms("topics"),
        .plannedRecordDate = cloud_wire::lenientDate(fields, "plannedRecordDate"),
        .plannedPublishAt = std::nullopt,
        .publishedAt = cloud_wire::lenientInstant(fields, "publishedAt"),
        .notes = fields.optionalString("notes"),
        .publications = {},
        .createdAt = fields.instant("createdAt"),
        .updatedAt = fields.instant("updatedAt"),
    };
}

QList<Json> ownPublicationElements(const Json& resource, const QString& contentId)
{
    QList<Json> elements = json::objectElements(JsonFields(resource, "content").value("publications"));
    // An element without a "contentId" string counts as the item's own. For item "a", elements
    // naming "a", "b" and nothing keep the first and the third.
    elements.removeIf([&contentId](const Json& element) {
        const std::optional<QString> named = json::stringAt(element, "contentId");
        return named && *named != contentId;
    });
    return elements;
}

QList<PlatformPublication> publicationsFromJson(const Json& resource, const QString& contentId,
                                                const QString& userId)
{
    QList<PlatformPublication> publications;
    // Keeps one record per element in the same order, because the pull code pairs records[i] with
    // elements[i]. One element that cannot be mapped fails the whole call, so no shorter list
    // comes back that would shift the pairs.
    for (const Json& publication : ownPublicationElements(resource, contentId)) {
        publications << publicationFromJson(publication, contentId, userId);
    }
    return publications;
}

PlatformPublication publicationFromJson(const Json& publication, const QString& contentId, const QString& userId)
{
    const JsonFields fields(publication, "publication");
    // The item's id from the caller is a fallback: a "contentId" inside the resource takes
    // precedence. Elements from ownPublicationElements cannot disagree with the caller here, as
    // those naming another item were removed.
    return PlatformPublication{
        .id = fields.string("id"),
        .userId = userId,
        .contentId = fields.optionalString("contentId").value_or(contentId),
        .platform = fromStorage<ContentPlatform>(fields.string("platform")),
        .publicationStatus = fields.storedValue("publishStatus", PublicationStatus::planned),
        .plannedPublishTime = cloud_wire::lenientInstant(fields, "plannedPublishTime"),
        .actualPublishTime = cloud_wire::lenientInstant(fields, "actualPublishTime"),
        .originalUrl = fields.optionalString("originalUrl"),
        .platformPostId = fields.optionalString("platformPostId"),
        .createdAt = fields.instant("createdAt"),
        .updatedAt = fields.instant("updatedAt"),
    };
}

std::optional<ContentSource> sourceFromJson(const Json& resource, const QString& contentId, const QString& userId)
{
    const Json& source = JsonFields(resource, "content").value("source");
    if (!source.is_object()) {
        return std::nullopt;
    }
    const JsonFields fields(source, "source");
    // Checked before the required keys are read, so a deleted origin record may come without an id
    // or creation time and still not fail the mapping.
    if (fields.isTrue("deleted")) {
        return std::nullopt;
    }
    // The fallback fingerprint has the form that manualSourceBody sends: item "c1" without one
    // reads as "manual:c1".
    return ContentSource{
        .id = fields.string("id"),
        .userId = userId,
        .contentId = contentId,
        .sourceType = fields.storedValue("sourceType", ContentSourceType::manual),
        .sourceName = fields.optionalString("sourceName"),
        .sourceAgent = fields.optionalString("sourceAgent"),
        .originalUrl = fields.optionalString("originalUrl"),
        .rawSourceText = fields.optionalString("rawSourceText"),
        .sourceRequestId = fields.optionalString("sourceRequestId"),
        .draftFingerprint = fields.optionalString("draftFingerprint").value_or(QStringLiteral("manual:%1").arg(contentId)),
        .createdAt = fields.instant("createdAt"),
    };
}
