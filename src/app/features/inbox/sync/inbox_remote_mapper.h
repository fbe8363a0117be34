#pragma once

#include "core/utils/json.h"
#include "features/inbox/model/inbox_item.h"

#include <QString>

// The wire form of inbox items in the cloud API.
//
// The bodies give every key of their list, in order, with null for an absent value; the type
// travels in snake_case, the status by name, the source type as the free text it is, and the
// converted content id as held (no UUIDv7 filter). Builders never fail.
//
// The mapper reads a resource object into an item owned by `userId`: an unknown or missing type
// reads as idea, an unknown or missing status as unprocessed, a null summary as "", a null source
// type as "manual", and each tag as its text form. A missing required key, a value of another type
// or an unparseable "createdAt"/"updatedAt" fails with JsonShapeError naming the key.

// "id", "type", "title", "summary", "discussionProcess", "conclusion", "openQuestions",
// "nextSteps", "sourceType", "sourceLabel", "sourceUrl", "sourceReference", "tags", "status",
// "convertedContentId".
Json inboxCreateBody(const InboxItem& item);
// The create body's keys with "version" in place of "id", first.
Json inboxPatchBody(const InboxItem& item, qint64 version);
InboxItem inboxFromJson(const Json& resource, const QString& userId);
