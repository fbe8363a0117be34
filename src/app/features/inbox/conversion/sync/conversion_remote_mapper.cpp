/*
 * Translates sessions to request bodies and resources back to sessions. Both bodies are filled by
 * addSessionFields, so a create and a patch describe the session's state alike, and cloud_wire's
 * builders wrap the rest around it. Reading runs from the session down to its revisions, with the
 * session's id handed along for revisions that do not name one. The first field that cannot be
 * read throws, so a caller never gets a partly filled session.
 */
#include "features/inbox/conversion/sync/conversion_remote_mapper.h"

#include "core/utils/json_fields.h"
#include "features/sync/cloud_wire.h"

namespace {

// The revision's sessionId is not sent: its place inside the session's body already says it, and
// revisionFromJson falls back to the same rule.
Json revisionBody(const DraftRevision& revision)
{
    return Json{
        {"id", revision.id.toStdString()},
        {"revisionNumber", revision.revisionNumber},
        {"draft", revision.draft.toJson()},
        {"instruction", json::textOrNull(revision.instruction)},
        {"source", toStorage(revision.source).toStdString()},
        {"createdAt", json::instantOrNull(revision.createdAt)},
    };
}

void addSessionFields(Json& body, const ConversionSession& session)
{
    body["status"] = toStorage(session.status).toStdString();
    body["currentRevisionId"] = session.currentRevisionId.toStdString();
    body["convertedContentId"] = json::textOrNull(session.convertedContentId);
    // Starts as an explicit array because a default Json is null: a session without revisions
    // sends [] and not null.
    Json revisions = Json::array();
    for (const DraftRevision& revision : session.revisions) {
        revisions.push_back(revisionBody(revision));
    }
    body["revisions"] = std::move(revisions);
}

DraftRevision revisionFromJson(const Json& element, const QString& sessionId)
{
    const JsonFields fields(element, "revisions");
    const Json& draft = fields.value("draft");
    // Checked before ContentDraft::fromJson so that a draft of the wrong type is reported under
    // its own key.
    if (!draft.is_object()) {
        throw JsonShapeError("draft");
    }
    // The initialisers run from top to bottom, so when several of these fields are bad, the first
    // one listed is the one reported.
    return DraftRevision{
        .id = fields.string("id"),
        .sessionId = fields.optionalString("sessionId").value_or(sessionId),
        .revisionNumber = fields.smallInteger("revisionNumber"),
        .draft = ContentDraft::fromJson(draft),
        .instruction = fields.optionalString("instruction"),
        .source = fields.storedValue("source", DraftRevisionSource::ai),
        .createdAt = fields.instant("createdAt"),
    };
}

QList<DraftRevision> revisionsFromJson(const JsonFields& fields, const QString& sessionId)
{
    if (fields.isNull("revisions")) {
        return {};
    }
    const Json& elements = fields.value("revisions");
    if (!elements.is_array()) {
        throw JsonShapeError("revisions");
    }
    QList<DraftRevision> revisions;
    // One unreadable revision fails the whole list; none is skipped, so the session is not stored
    // with a gap in its history.
    for (const Json& element : elements) {
        revisions << revisionFromJson(element, sessionId);
    }
    return revisions;
}

} // namespace

Json conversionCreateBody(const ConversionSession& session)
{
    return cloud_wire::createBody(session, [](Json& body, const ConversionSession& created) {
        // Sent on create only. A patch leaves the inbox item out, so an update cannot ask to move
        // a session to another item.
        body["inboxItemId"] = created.inboxItemId.toStdString();
        addSessionFields(body, created);
    });
}

Json conversionPatchBody(const ConversionSession& session, qint64 version)
{
    return cloud_wire::patchBody(session, version, addSessionFields);
}

ConversionSession conversionFromJson(const Json& resource, const QString& userId)
{
    const JsonFields fields(resource, "conversion session");
    // Read ahead of the other fields because the revisions need it as their fallback session id.
    // The owner comes from the caller and is not looked up in the resource.
    const QString id = fields.string("id");
    return ConversionSession{
        .id = id,
        .userId = userId,
        .inboxItemId = fields.string("inboxItemId"),
        .status = fields.storedValue("status", ConversionSessionStatus::active),
        .currentRevisionId = fields.string("currentRevisionId"),
        .convertedContentId = fields.optionalString("convertedContentId"),
        .revisions = revisionsFromJson(fields, id),
        .createdAt = fields.instant("createdAt"),
        .updatedAt = fields.instant("updatedAt"),
    };
}
