#pragma once

#include "core/platform/clock.h"
#include "core/utils/json.h"
#include "support/fake_http_server.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The cloud API's seven synced resource kinds as the tests see them: per user, an in-memory copy of
// every resource with its integer "version" (1 on create, one more on each accepted change) and its
// "createdAt"/"updatedAt" on the fake's clock, and an ordered change log with opaque, increasing
// cursors. It answers the routes the client uses, each only for a bearer the fake cloud accepts
// (401 otherwise):
//
//   POST   /v1/projects, /v1/projects/<id>/milestones, /v1/tasks, /v1/contents,
//          /v1/contents/<id>/publications, /v1/inbox, /v1/conversion-sessions
//          -> 201 and the full resource; an id the user already has -> 409 "already_exists"
//   PATCH  /v1/projects/<id>, /v1/milestones/<id>, /v1/tasks/<id>, /v1/contents/<id>,
//          /v1/publications/<id>, /v1/inbox/<id>, /v1/conversion-sessions/<id>
//          -> 200 and the full resource
//   DELETE the same paths but conversion sessions (no route deletes one) -> 204
//   GET    /v1/changes?limit=&cursor= -> {"items": [...], "nextCursor": ...}
//
// A patch or delete must carry the resource's current "version": another one is 409
// {"error":{"code":"version_conflict"},"resource":<current>}, none is 400 "version_required". An
// unknown id (or a parent the create path names) is 404 "not_found"; a body that is no JSON object
// is 400 "invalid_body". A content item is answered with its live publications under
// "publications"; its create makes the embedded publications and the source (with a "createdAt")
// too, and its delete removes its publications. Every accepted write appends one change to the
// user's log: {"resourceType", "resource", "deleted", "cursor"}; a deletion carries the last copy at
// the next version. A feed page holds the changes after "cursor" (from the start without one), at
// most "limit" (default and maximum 100, or the forced page size), and "nextCursor" only when more
// follow.
//
// Tests script any route's answer on the server (FakeHttpServer::script), read its request log,
// and play another device through putRemote, deleteRemote and appendRawChange.
class FakeCloudResources {
public:
    using BearerCheck = std::function<std::optional<QString>(const RecordedRequest& request)>;

    // The kind strings of the change feed.
    static inline const QString project = QStringLiteral("project");
    static inline const QString milestone = QStringLiteral("milestone");
    static inline const QString task = QStringLiteral("task");
    static inline const QString content = QStringLiteral("content");
    static inline const QString publication = QStringLiteral("platform_publication");
    static inline const QString inboxItem = QStringLiteral("inbox_item");
    static inline const QString conversionSession = QStringLiteral("conversion_session");

    FakeCloudResources(FakeHttpServer& server, std::shared_ptr<Clock> clock, BearerCheck bearerUser);
    ~FakeCloudResources();

    // The resource as the API would answer it now; none when the user has no such live resource.
    std::optional<Json> resource(const QString& userId, const QString& kind, const QString& id) const;
    // The user's live resources of one kind, in the order they were made.
    QList<Json> resources(const QString& userId, const QString& kind) const;
    // The user's change log, in feed order.
    QList<Json> changes(const QString& userId) const;

    // Another device's write: makes the resource (version 1) or replaces the stored one (its
    // version + 1), unless `resource` names its own integer "version"; "createdAt" and "updatedAt"
    // are the fake's clock unless given. A content item's "publications" are stored as its
    // publications. Logs the change and returns the resource as the API answers it.
    Json putRemote(const QString& userId, const QString& kind, Json resource);
    // Another device's delete: removes the live resource and logs its deletion at the next version
    // (a resource the fake never held is logged as {"id": id, "version": 1}).
    void deleteRemote(const QString& userId, const QString& kind, const QString& id);
    // Appends a change item exactly as given (a malformed one too), with a new cursor when it has no
    // "cursor" key.
    void appendRawChange(const QString& userId, Json change);

    // Feed pages hold at most this many changes, whatever "limit" asks; none lifts the cap.
    void setMaxPageSize(std::optional<int> size) { maxPageSize_ = size; }

    // An error answer {"error":{"code":<code>}}, or {} without a code.
    static ScriptedAnswer apiError(int status, std::optional<QString> code);
    // `body` padded with a "padding" text so that its JSON text is longer than 65,535 characters.
    static ScriptedAnswer oversized(int status, Json body);

    struct UserData;

private:
    enum class Write { create, patch, remove };

    ScriptedAnswer answer(const RecordedRequest& request, const QString& kind, Write write, const QString& prefix);
    ScriptedAnswer createIn(UserData& data, const QString& kind, const Json& body,
                            const std::optional<QString>& parentId);
    ScriptedAnswer patchIn(UserData& data, const QString& kind, const QString& id, const Json& body);
    ScriptedAnswer removeIn(UserData& data, const QString& kind, const QString& id, const Json& body);
    std::optional<ScriptedAnswer> refusal(const UserData& data, const QString& kind, const QString& id,
                                          const Json& body) const;
    ScriptedAnswer changesPage(const RecordedRequest& request);
    void routeKind(const QString& kind, const QString& collection, const QString& itemPrefix, bool deletable);

    UserData& dataOf(const QString& userId);
    const UserData* findData(const QString& userId) const;
    QString now() const;

    FakeHttpServer& server_;
    std::shared_ptr<Clock> clock_;
    BearerCheck bearerUser_;
    QHash<QString, std::shared_ptr<UserData>> users_;
    std::optional<int> maxPageSize_;
};
