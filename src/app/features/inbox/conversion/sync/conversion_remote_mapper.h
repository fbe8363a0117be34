#pragma once

#include "core/utils/json.h"
#include "features/inbox/conversion/model/conversion_session.h"

#include <QString>

// The wire form of conversion sessions and their draft revisions in the cloud API. Every update
// sends the whole list of revisions with their drafts.
//
// The bodies give every key of their list, in order, with null for an absent value; statuses and
// sources travel by name, ids that link to other records as held (no UUIDv7 filter), each draft as
// ContentDraft::toJson writes it. Builders never fail.
//
// The mapper reads a resource object into a session owned by `userId`, its revisions in the order
// received (none for a null list); a revision without "sessionId" belongs to the session it came
// in. Unknown or missing statuses and sources read as active and ai. A missing required key (a
// null "currentRevisionId" included), a value of another type, a revision that is not an object or
// has no integer "revisionNumber" or no "draft" object, a draft that ContentDraft::fromJson
// refuses, or an unparseable instant fails with JsonShapeError naming the key.

// "id", "inboxItemId", "status", "currentRevisionId", "convertedContentId", "revisions".
Json conversionCreateBody(const ConversionSession& session);
// "version", "status", "currentRevisionId", "convertedContentId", "revisions".
Json conversionPatchBody(const ConversionSession& session, qint64 version);
ConversionSession conversionFromJson(const Json& resource, const QString& userId);
