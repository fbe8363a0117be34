#pragma once

#include "core/utils/json.h"
#include "features/content/model/content_item.h"
#include "features/content/model/content_source.h"
#include "features/content/model/platform_publication.h"

#include <QList>
#include <QString>

#include <optional>

// The wire forms of content items, their publications and their origin record in the cloud API.
//
// The body builders give every key of their list, in order, with null for an absent value;
// enumerations travel as their storage strings, the planned recording day as year-month-day,
// instants as UTC text ending in "Z", the project link only when it is a UUIDv7 id. An item's
// description travels as "summary"; its primary platform and publish times are not sent. Builders
// never fail.
//
// The mappers read a resource object of the API into records owned by `userId`. Unknown
// enumeration strings read as the records' fallbacks; optional dates and instants that do not
// parse read as none. A missing required key, a value of another type or an unparseable
// "createdAt"/"updatedAt" fails with JsonShapeError naming the key.

// The create body: the item, its publications in the given order, and its origin record. Without
// a source, a manual one with a new UUIDv7 id and the fingerprint "manual:<item id>" (four keys).
Json contentCreateBody(const ContentItem& item, const QList<PlatformPublication>& publications,
                       const std::optional<ContentSource>& source);
// "version" first; "projectId" follows "stage".
Json contentPatchBody(const ContentItem& item, qint64 version);
Json publicationBody(const PlatformPublication& publication);
// Everything but the id and platform, after "version".
Json publicationPatchBody(const PlatformPublication& publication, qint64 version);
Json sourceBody(const ContentSource& source);

// The item without publications and without a planned publish time. A null "projectId" gives
// `preservedProjectId` (a link to a local-only project the cloud never saw). The primary platform
// is "primaryPlatform" when it is a string, else the platform of the first of its own publications,
// else douyin.
ContentItem contentFromJson(const Json& resource, const QString& userId,
                            const std::optional<QString>& preservedProjectId = std::nullopt);
// The object elements of the content resource's "publications" that belong to `contentId`, in order:
// one whose "contentId" names another item is left out as unreadable, never stored under that item.
QList<Json> ownPublicationElements(const Json& resource, const QString& contentId);
// The publications of ownPublicationElements, in the same order.
QList<PlatformPublication> publicationsFromJson(const Json& resource, const QString& contentId,
                                                const QString& userId);
// A null or missing "contentId" gives `contentId`.
PlatformPublication publicationFromJson(const Json& publication, const QString& contentId, const QString& userId);
// The content resource's "source"; none when it is not an object or is marked "deleted": true.
std::optional<ContentSource> sourceFromJson(const Json& resource, const QString& contentId, const QString& userId);
