/*
 * Keeps versioned resources and an ordered change log in memory for each user, and answers the
 * HTTP routes that read and write them. The constructor registers handlers on the shared server; a
 * write passes one gate for bearer, path and body, then a create, patch or delete step that
 * changes the user's store and logs the result. Tests can reach the same store directly, to
 * inspect it or to write as another device without the version check. Content items are stored
 * without their publications, which are joined in when a copy is answered or logged, so
 * publications must be stored before their content item is presented.
 */
#include "support/fake_cloud_resources.h"

#include "core/utils/iso_date_time.h"
#include "core/utils/json_fields.h"

#include <QSet>
#include <QUrl>

#include <algorithm>

namespace {

const QString notFound = QStringLiteral("not_found");

// The kind whose id a child's create path names, and the child's key that holds it.
struct Parent {
    QString kind;
    std::string key;
    QString collection; // the last segment of the create path
};

// Only these two kinds are created under a parent's path. For other kinds the result is none, so a
// caller may dereference it only where the route already implies a parent.
std::optional<Parent> parentOf(const QString& kind)
{
    if (kind == FakeCloudResources::milestone) {
        return Parent{FakeCloudResources::project, "projectId", QStringLiteral("milestones")};
    }
    if (kind == FakeCloudResources::publication) {
        return Parent{FakeCloudResources::content, "contentId", QStringLiteral("publications")};
    }
    return std::nullopt;
}

// Keys a patch never changes.
bool isFixed(const QString& kind, const std::string& key)
{
    if (key == "id" || key == "version" || key == "createdAt" || key == "updatedAt") {
        return true;
    }
    // A patch cannot move a milestone to another project or a publication to another content item:
    // the parent key is skipped just like the id.
    if (const std::optional<Parent> parent = parentOf(kind); parent && parent->key == key) {
        return true;
    }
    // The stored content item must stay free of "publications", because present() fills that key
    // from the separately stored publications.
    return kind == FakeCloudResources::content && (key == "publications" || key == "source");
}

// The fields of `body` as the server stores them: the id first, then the body's other keys in
// their order, then the version and the times.
Json serverCopy(const Json& body, qint64 version, const QString& createdAt, const QString& updatedAt)
{
    // at() throws when the body has no id, so callers must have checked for one.
    Json resource{{"id", body.at("id")}};
    for (const auto& [key, value] : body.items()) {
        // These keys are set outside the loop, so a client's own values are dropped: a create that
        // sends "version": 7 is still stored with version 1.
        if (key != "id" && key != "version" && key != "createdAt" && key != "updatedAt") {
            resource[key] = value;
        }
    }
    resource["version"] = version;
    resource["createdAt"] = createdAt.toStdString();
    resource["updatedAt"] = updatedAt.toStdString();
    return resource;
}

// A missing key and a value of another type, such as "3" or 3.0, both give none, so refusal()
// answers both with "version_required".
std::optional<qint64> integerAt(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    return found->get<qint64>();
}

QString textAt(const Json& object, const char* key, const QString& otherwise)
{
    return json::stringAt(object, key).value_or(otherwise);
}

// Malformed JSON and valid JSON of another type, such as [1], end the same way: none, which
// answer() turns into a 400.
std::optional<Json> bodyObject(const RecordedRequest& request)
{
    try {
        Json body = request.json();
        if (body.is_object()) {
            return body;
        }
    } catch (const JsonFormatError&) {
    }
    return std::nullopt;
}

// Splits the path while it is still encoded and decodes each part afterwards, so an escaped slash
// stays inside its id. With the prefix "/v1/projects/", the path "/v1/projects/a%2Fb/milestones"
// gives "a/b" and "milestones".
QStringList segmentsAfter(const RecordedRequest& request, const QString& prefix)
{
    QStringList segments;
    for (const QString& part : request.encodedPath.mid(prefix.size()).split(u'/')) {
        segments << QUrl::fromPercentEncoding(part.toUtf8());
    }
    return segments;
}

// The id a path names after its route's prefix: "<id>" for an item, "<parent id>/<collection>" for a
// child's create; none when the path names nothing the route serves.
std::optional<QString> targetOf(const QStringList& segments, const std::optional<QString>& childCollection)
{
    const qsizetype expected = childCollection ? 2 : 1;
    // A path that ends right after the prefix still yields one segment, an empty one, so the count
    // alone would let it through.
    if (segments.size() != expected || segments[0].isEmpty() || (childCollection && segments[1] != *childCollection)) {
        return std::nullopt;
    }
    return segments[0];
}

// "resource" is left out when there is no live copy to show, as for a create that reuses the id of
// a deleted resource.
ScriptedAnswer conflict(const char* code, const std::optional<Json>& current)
{
    Json body{{"error", {{"code", code}}}};
    if (current) {
        body["resource"] = *current;
    }
    return ScriptedAnswer::json(409, body);
}

} // namespace

// One user's whole state. `live` and `order` must hold the same ids for a kind, so changes to them
// go through store() and erase(), which update both.
struct FakeCloudResources::UserData {
    QHash<QString, QHash<QString, Json>> live; // kind -> id -> stored copy (a content item without publications)
    QHash<QString, QStringList> order;         // kind -> ids in the order made
    // Entries stay after a delete, so the id of a deleted resource cannot be created again through
    // the API.
    QSet<QString> everHeld;                    // "<kind>/<id>"
    QList<Json> log;
    // Positions stay valid because the log only grows at its end.
    QHash<QString, qsizetype> logIndex; // cursor -> position in the log
    qint64 issuedCursors = 0;

    const Json* find(const QString& kind, const QString& id) const
    {
        const auto ofKind = live.constFind(kind);
        if (ofKind == live.constEnd()) {
            return nullptr;
        }
        const auto found = ofKind->constFind(id);
        return found == ofKind->constEnd() ? nullptr : &*found;
    }

    // The result of find() is dereferenced unchecked, which relies on each id in `order` having a
    // live copy.
    QList<Json> all(const QString& kind) const
    {
        QList<Json> resources;
        for (const QString& id : order.value(kind)) {
            resources << present(kind, *find(kind, id));
        }
        return resources;
    }

    // As the API answers it: a content item with its live publications.
    Json present(const QString& kind, const Json& stored) const
    {
        if (kind != content) {
            return stored;
        }
        Json presented = stored;
        Json publications = Json::array();
        // all() calls present() again for each publication, but that call returns the stored copy
        // at once, so the recursion ends after one level.
        for (const Json& candidate : all(publication)) {
            if (candidate.value("contentId", Json()) == stored.at("id")) {
                publications.push_back(candidate);
            }
        }
        presented["publications"] = std::move(publications);
        return presented;
    }

    // Replacing a live resource keeps its place in `order`; an id stored again after an erase goes
    // to the end.
    void store(const QString& kind, const Json& resource)
    {
        const QString id = json::toQString(resource.at("id").get<std::string>());
        if (!find(kind, id)) {
            order[kind] << id;
        }
        live[kind].insert(id, resource);
        everHeld.insert(kind + u'/' + id);
    }

    void erase(const QString& kind, const QString& id)
    {
        live[kind].remove(id);
        order[kind].removeAll(id);
        if (kind != content) {
            return;
        }
        // all() returns copies, so the nested erase can shrink the maps while this loop runs. The
        // nested call stops at the kind check above. Nothing is logged here; callers log the
        // content item's deletion.
        for (const Json& owned : all(publication)) {
            if (owned.value("contentId", Json()) == Json(id.toStdString())) {
                erase(publication, json::toQString(owned.at("id").get<std::string>()));
            }
        }
    }

    // Generated cursors are zero-padded to eight digits, the first being "cur-00000001", so their
    // text order matches their log order. A change that brings its own cursor does not advance the
    // counter.
    void append(Json change)
    {
        if (!change.contains("cursor")) {
            change["cursor"] = QStringLiteral("cur-%1").arg(++issuedCursors, 8, 10, QChar(u'0')).toStdString();
        }
        // The size before the append is the position the change is about to take. A cursor that is
        // not a string stays in the log but gets no index entry, so no page can start from it.
        if (const std::optional<QString> cursor = json::stringAt(change, "cursor")) {
            logIndex.insert(*cursor, log.size());
        }
        log << std::move(change);
    }

    void logChange(const QString& kind, const Json& resource, bool deleted)
    {
        append(Json{{"resourceType", kind.toStdString()}, {"resource", resource}, {"deleted", deleted}});
    }
};

// The handlers capture `this`, so the object must stay alive and at the same address for as long
// as the server may call them. Milestones and publications pass an empty collection because their
// creates go through the parent paths registered in the loop.
FakeCloudResources::FakeCloudResources(FakeHttpServer& server, std::shared_ptr<Clock> clock, BearerCheck bearerUser)
    : server_(server), clock_(std::move(clock)), bearerUser_(std::move(bearerUser))
{
    routeKind(project, QStringLiteral("/v1/projects"), QStringLiteral("/v1/projects/"), true);
    routeKind(milestone, {}, QStringLiteral("/v1/milestones/"), true);
    routeKind(task, QStringLiteral("/v1/tasks"), QStringLiteral("/v1/tasks/"), true);
    routeKind(content, QStringLiteral("/v1/contents"), QStringLiteral("/v1/contents/"), true);
    routeKind(publication, {}, QStringLiteral("/v1/publications/"), true);
    routeKind(inboxItem, QStringLiteral("/v1/inbox"), QStringLiteral("/v1/inbox/"), true);
    routeKind(conversionSession, QStringLiteral("/v1/conversion-sessions"),
              QStringLiteral("/v1/conversion-sessions/"), false);
    // Passing a prefix together with Write::create is what tells answer() to read a parent id from
    // the path.
    for (const QString& child : {milestone, publication}) {
        const QString prefix = QStringLiteral("/v1/%1/").arg(child == milestone ? "projects" : "contents");
        server_.routePrefix("POST", prefix, [this, child, prefix](const RecordedRequest& request) {
            return answer(request, child, Write::create, prefix);
        });
    }
    server_.route("GET", QStringLiteral("/v1/changes"),
                  [this](const RecordedRequest& request) { return changesPage(request); });
}

FakeCloudResources::~FakeCloudResources() = default;

void FakeCloudResources::routeKind(const QString& kind, const QString& collection, const QString& itemPrefix,
                                   bool deletable)
{
    if (!collection.isEmpty()) {
        server_.route("POST", collection, [this, kind](const RecordedRequest& request) {
            // The empty prefix means the path names no target, so answer() skips path parsing and
            // createIn() gets no parent.
            return answer(request, kind, Write::create, {});
        });
    }
    server_.routePrefix("PATCH", itemPrefix, [this, kind, itemPrefix](const RecordedRequest& request) {
        return answer(request, kind, Write::patch, itemPrefix);
    });
    if (deletable) {
        server_.routePrefix("DELETE", itemPrefix, [this, kind, itemPrefix](const RecordedRequest& request) {
            return answer(request, kind, Write::remove, itemPrefix);
        });
    }
}

// The order of the checks decides which error wins: bearer (401), path shape (404), then body
// (400). The write steps check ids and versions only after that, so a bad body sent to an unknown
// id gets 400, not 404.
ScriptedAnswer FakeCloudResources::answer(const RecordedRequest& request, const QString& kind, Write write,
                                          const QString& prefix)
{
    const std::optional<QString> userId = bearerUser_(request);
    if (!userId) {
        return apiError(401, QStringLiteral("unauthorized"));
    }
    // The item a patch or delete names, or the parent a child's create path names.
    std::optional<QString> target;
    if (!prefix.isEmpty()) {
        // The dereference relies on the constructor, which combines a create with a prefix only
        // for the two kinds that have a parent.
        const std::optional<QString> childCollection =
            write == Write::create ? std::optional(parentOf(kind)->collection) : std::nullopt;
        target = targetOf(segmentsAfter(request, prefix), childCollection);
        if (!target) {
            return apiError(404, notFound);
        }
    }
    // Deletes need a JSON object too, because their version travels in the body.
    const std::optional<Json> body = bodyObject(request);
    if (!body) {
        return apiError(400, QStringLiteral("invalid_body"));
    }
    UserData& data = dataOf(*userId);
    switch (write) {
    case Write::create:
        return createIn(data, kind, *body, target);
    case Write::patch:
        return patchIn(data, kind, *target, *body);
    case Write::remove:
        return removeIn(data, kind, *target, *body);
    }
    // Reached only if `write` holds none of the enumerators; it gives that path a return value.
    return apiError(500, std::nullopt);
}

ScriptedAnswer FakeCloudResources::createIn(UserData& data, const QString& kind, const Json& body,
                                            const std::optional<QString>& parentId)
{
    const std::optional<QString> id = json::stringAt(body, "id");
    if (!id || id->isEmpty()) {
        return apiError(400, QStringLiteral("validation_error"));
    }
    // The parent must be live, not merely once held: creating a milestone under a deleted project
    // gives 404.
    if (parentId && !data.find(parentOf(kind)->kind, *parentId)) {
        return apiError(404, notFound);
    }
    // Checked against every id ever held. A live one is returned with the conflict, while a
    // deleted one gives a 409 without "resource".
    if (data.everHeld.contains(kind + u'/' + *id)) {
        const Json* current = data.find(kind, *id);
        return conflict("already_exists", current ? std::optional(data.present(kind, *current)) : std::nullopt);
    }
    const QString time = now();
    Json fields = body;
    if (parentId) {
        // The path wins over any parent id in the body.
        fields[parentOf(kind)->key] = parentId->toStdString();
    }
    if (kind == content) {
        for (Json owned : json::objectElements(fields.value("publications", Json()))) {
            if (!json::stringAt(owned, "id")) {
                return apiError(400, QStringLiteral("validation_error"));
            }
            // present() matches publications by this key, so it is set from the new item's id,
            // whatever the embedded object says.
            owned["contentId"] = id->toStdString();
            data.store(publication, serverCopy(owned, 1, time, time));
        }
        fields.erase("publications");
        if (fields.contains("source") && fields["source"].is_object() && !fields["source"].contains("createdAt")) {
            fields["source"]["createdAt"] = time.toStdString();
        }
    }
    const Json stored = serverCopy(fields, 1, time, time);
    data.store(kind, stored);
    // Built after the store, so the answer and the log entry include the publications embedded in
    // the create.
    const Json presented = data.present(kind, stored);
    data.logChange(kind, presented, false);
    return ScriptedAnswer::json(201, presented);
}

// The answer that refuses a patch or delete of `id`: an unknown id, a body without a version, or a
// version that is not the current one. None when the write may go on.
std::optional<ScriptedAnswer> FakeCloudResources::refusal(const UserData& data, const QString& kind,
                                                          const QString& id, const Json& body) const
{
    const Json* stored = data.find(kind, id);
    if (!stored) {
        return apiError(404, notFound);
    }
    const std::optional<qint64> version = integerAt(body, "version");
    if (!version) {
        return apiError(400, QStringLiteral("version_required"));
    }
    // With version 3 stored, a body with 2 or 4 gets a 409 carrying the copy at version 3, from
    // which the client can merge and retry.
    if (*version != stored->at("version").get<qint64>()) {
        return conflict("version_conflict", data.present(kind, *stored));
    }
    return std::nullopt;
}

ScriptedAnswer FakeCloudResources::patchIn(UserData& data, const QString& kind, const QString& id, const Json& body)
{
    if (std::optional<ScriptedAnswer> refused = refusal(data, kind, id, body)) {
        return *refused;
    }
    // refusal() has already shown that the id is live. The copy is edited apart from the map and
    // then stored whole, so keys missing from the patch keep their values.
    Json updated = *data.find(kind, id);
    for (const auto& [key, value] : body.items()) {
        if (!isFixed(kind, key)) {
            updated[key] = value;
        }
    }
    // The version goes up by one even when the patch changes no other field.
    updated["version"] = updated.at("version").get<qint64>() + 1;
    updated["updatedAt"] = now().toStdString();
    data.store(kind, updated);
    const Json presented = data.present(kind, updated);
    data.logChange(kind, presented, false);
    return ScriptedAnswer::json(200, presented);
}

ScriptedAnswer FakeCloudResources::removeIn(UserData& data, const QString& kind, const QString& id, const Json& body)
{
    if (std::optional<ScriptedAnswer> refused = refusal(data, kind, id, body)) {
        return *refused;
    }
    // Taken before the erase, while the item and its publications are still there to be copied. An
    // item at version 3 is logged as deleted at version 4.
    Json last = data.present(kind, *data.find(kind, id));
    last["version"] = last.at("version").get<qint64>() + 1;
    last["updatedAt"] = now().toStdString();
    data.erase(kind, id);
    data.logChange(kind, last, true);
    return ScriptedAnswer::empty(204);
}

ScriptedAnswer FakeCloudResources::changesPage(const RecordedRequest& request)
{
    const std::optional<QString> userId = bearerUser_(request);
    if (!userId) {
        return apiError(401, QStringLiteral("unauthorized"));
    }
    const QString limitText = request.queryValue(QStringLiteral("limit"));
    bool validLimit = true;
    int limit = limitText.isEmpty() ? 100 : limitText.toInt(&validLimit);
    if (!validLimit || limit < 1) {
        return apiError(400, QStringLiteral("invalid_limit"));
    }
    // A limit of 250 becomes 100, and a page size of 2 set by the test lowers it to 2. The request
    // is clamped, not refused.
    limit = std::min({limit, 100, maxPageSize_.value_or(100)});
    const UserData& data = dataOf(*userId);
    const QString cursor = request.queryValue(QStringLiteral("cursor"));
    qsizetype start = 0;
    if (!cursor.isEmpty()) {
        const auto found = data.logIndex.constFind(cursor);
        if (found == data.logIndex.constEnd()) {
            return apiError(400, QStringLiteral("invalid_cursor"));
        }
        // The cursor names the last change already seen, so the page starts one after it. From the
        // newest cursor, the page is empty.
        start = *found + 1;
    }
    const QList<Json> items = data.log.mid(start, limit);
    Json page{{"items", Json::array()}};
    for (const Json& item : items) {
        page["items"].push_back(item);
    }
    // With five changes and a limit of 2, pages start at 0, 2 and 4. The first two name their last
    // item's cursor; the third has 4 + 2 past the end and omits it.
    if (start + limit < data.log.size()) {
        page["nextCursor"] = items.constLast().at("cursor");
    }
    return ScriptedAnswer::json(200, page);
}

std::optional<Json> FakeCloudResources::resource(const QString& userId, const QString& kind, const QString& id) const
{
    const UserData* data = findData(userId);
    const Json* stored = data ? data->find(kind, id) : nullptr;
    return stored ? std::optional(data->present(kind, *stored)) : std::nullopt;
}

QList<Json> FakeCloudResources::resources(const QString& userId, const QString& kind) const
{
    const UserData* data = findData(userId);
    return data ? data->all(kind) : QList<Json>();
}

QList<Json> FakeCloudResources::changes(const QString& userId) const
{
    const UserData* data = findData(userId);
    return data ? data->log : QList<Json>();
}

Json FakeCloudResources::putRemote(const QString& userId, const QString& kind, Json resource)
{
    UserData& data = dataOf(userId);
    const QString time = now();
    // The next copy of a resource: the given version and times, else the stored ones moved on.
    const auto nextCopy = [&data, &time](const QString& ofKind, const Json& given) {
        // value() throws when the given resource has no string id, so tests must supply one.
        const Json* stored = data.find(ofKind, json::stringAt(given, "id").value());
        const qint64 storedVersion = stored ? stored->at("version").get<qint64>() : 0;
        const QString storedCreatedAt = stored ? textAt(*stored, "createdAt", time) : time;
        // With version 3 stored, a resource without a version becomes 4, and one that names 9
        // becomes 9. Other fields come only from the given resource: this replaces the stored copy
        // and does not merge with it.
        return serverCopy(given, integerAt(given, "version").value_or(storedVersion + 1),
                          textAt(given, "createdAt", storedCreatedAt), textAt(given, "updatedAt", time));
    };
    if (kind == content) {
        for (Json owned : json::objectElements(resource.value("publications", Json()))) {
            // Each embedded publication gets its own next version. One that is already stored but
            // not listed here stays live.
            owned["contentId"] = resource.at("id");
            data.store(publication, nextCopy(publication, owned));
        }
        resource.erase("publications");
    }
    const Json stored = nextCopy(kind, resource);
    data.store(kind, stored);
    const Json presented = data.present(kind, stored);
    data.logChange(kind, presented, false);
    return presented;
}

void FakeCloudResources::deleteRemote(const QString& userId, const QString& kind, const QString& id)
{
    UserData& data = dataOf(userId);
    const Json* stored = data.find(kind, id);
    // The starting version 0 becomes 1 below, so an unknown id is logged at version 1. That path
    // stores nothing and does not mark the id as held.
    Json last = stored ? data.present(kind, *stored) : Json{{"id", id.toStdString()}, {"version", 0}};
    last["version"] = last.at("version").get<qint64>() + 1;
    if (stored) {
        last["updatedAt"] = now().toStdString();
        data.erase(kind, id);
    }
    data.logChange(kind, last, true);
}

void FakeCloudResources::appendRawChange(const QString& userId, Json change)
{
    // Only the log grows; live resources and their versions stay as they are.
    dataOf(userId).append(std::move(change));
}

ScriptedAnswer FakeCloudResources::apiError(int status, std::optional<QString> code)
{
    // An explicit empty object is needed because a default Json would be sent as null.
    return ScriptedAnswer::json(status, code ? Json{{"error", {{"code", code->toStdString()}}}} : Json::object());
}

ScriptedAnswer FakeCloudResources::oversized(int status, Json body)
{
    // The padding alone exceeds 65,535 characters, however small `body` is. `body` must be an
    // object or null, since setting a key on any other type throws.
    body["padding"] = std::string(70'000, 'x');
    return ScriptedAnswer::json(status, body);
}

// Creates the user's store on first use. The map holds pointers, so the returned reference stays
// valid when other users are added.
FakeCloudResources::UserData& FakeCloudResources::dataOf(const QString& userId)
{
    std::shared_ptr<UserData>& data = users_[userId];
    if (!data) {
        data = std::make_shared<UserData>();
    }
    return *data;
}

// Unlike dataOf(), a lookup here adds nothing, so the const queries can ask about an unknown user
// and get null.
const FakeCloudResources::UserData* FakeCloudResources::findData(const QString& userId) const
{
    const auto found = users_.constFind(userId);
    return found == users_.constEnd() ? nullptr : found->get();
}

QString FakeCloudResources::now() const
{
    return iso_date_time::formatInstant(clock_->now());
}
