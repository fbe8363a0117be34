/*
 * Sends writes and feed reads through the HTTP data sources to a fake cloud, then checks the
 * request that went out, the answer that came back, and what the cloud holds or lists in its feed
 * afterwards. One table of rounds drives the same sequence of creates, patches and deletes for the
 * different kinds; the other tests deal with embedded publications, path encoding, paging,
 * scripted failures and the separation of users. Each test builds a fixture of its own, so no
 * version, cursor or recorded request carries over.
 */
#include "cloud_fixture.h"
#include "features/content/sync/content_remote_data_source.h"
#include "features/content/sync/content_remote_mapper.h"
#include "features/inbox/conversion/sync/conversion_remote_data_source.h"
#include "features/inbox/conversion/sync/conversion_remote_mapper.h"
#include "features/inbox/sync/inbox_remote_data_source.h"
#include "features/inbox/sync/inbox_remote_mapper.h"
#include "features/projects/sync/project_remote_data_source.h"
#include "features/projects/sync/project_remote_mapper.h"
#include "features/sync/cloud_wire.h"
#include "features/sync/service/sync_feed_remote.h"
#include "features/tasks/sync/task_remote_data_source.h"
#include "features/tasks/sync/task_remote_mapper.h"
#include "support/coroutine_runner.h"
#include "support/failure_code.h"
#include "support/test_runner.h"

// Qt Test weighs its qfloat16 overload for every QCOMPARE of JSON values, which needs the whole type.
#include <QFloat16>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The remote data sources of the sync coordinator and its change feed, over one API client.
struct RemoteFixture : CloudFixture {
    HttpProjectRemoteDataSource projects{api};
    HttpTaskRemoteDataSource tasks{api};
    HttpContentRemoteDataSource contents{api};
    HttpInboxRemoteDataSource inbox{api};
    HttpConversionRemoteDataSource conversions{api};
    HttpSyncFeedRemote feed{api};

    // The next feed page after `cursor`.
    Json page(std::optional<QString> cursor)
    {
        // The status is not looked at here, so tests that expect the feed to fail call
        // `feed.changes` themselves.
        const ApiHttpResult answer = await(feed.changes(std::move(cursor)));
        return answer.json;
    }
};

using Call = std::function<QCoro::Task<ApiHttpResult>(RemoteFixture&)>;

// One kind's round of writes: a create, patches at the current and a stale version, and deletes.
struct KindRound {
    // Also names the test row and is the type the feed reports, so the expected feed lines are
    // built from it.
    QString kind;
    QString id;
    QString createPath;
    // Ends in a slash, and the test appends the id as it stands. That holds because the rounds'
    // ids are UUIDs, which need no percent-encoding.
    QString itemPath;
    // Puts the parent that the create path names into the cloud.
    std::function<void(RemoteFixture&)> prepare;
    Json createBody;
    // A function of the version, since one round needs several bodies: version 1 for the patch
    // that succeeds and the one that is stale, version 3 for the one after the delete.
    std::function<Json(qint64 version)> patchBody;
    // The calls take the fixture as an argument because the table is built without one: the data
    // function lists the rounds before a fixture exists.
    std::function<QCoro::Task<ApiHttpResult>(RemoteFixture&, Json)> create;
    std::function<QCoro::Task<ApiHttpResult>(RemoteFixture&, QString, Json)> patch;
    // None for conversion sessions, which are never deleted.
    std::function<QCoro::Task<ApiHttpResult>(RemoteFixture&, QString, qint64)> remove;
};

// These two ids name records with rounds of their own and also parents in the create paths of
// milestones and publications. The parent put up by `prepare` and the path have to agree on them.
const QString projectId = uuid(1);
const QString contentId = uuid(10);

void putProject(RemoteFixture& fixture)
{
    // Goes into the cloud's resources directly, not over HTTP, so it adds no recorded request. It
    // does add a change to the feed, ahead of those of the child under test.
    fixture.resources().putRemote(fixture.userId, FakeCloudResources::project,
                                  projectCreateBody(sampleProject(projectId)));
}

void putContent(RemoteFixture& fixture)
{
    fixture.resources().putRemote(fixture.userId, FakeCloudResources::content,
                                  contentCreateBody(sampleContent(contentId), {}, std::nullopt));
}

// Builds the whole table anew on each call. The lambdas hold their samples by value, because they
// run after this function's locals are gone.
QList<KindRound> kindRounds()
{
    const Milestone milestone = sampleMilestone(uuid(2), projectId);
    const TaskItem task = sampleTask(uuid(3));
    const ContentItem item = sampleContent(contentId);
    const PlatformPublication publication = samplePublication(uuid(11), contentId, ContentPlatform::xiaohongshu);
    const InboxItem inboxItem = sampleInboxItem(uuid(20));
    // The session names inbox item uuid(20), yet its round puts no such item into the cloud and
    // still expects the create to succeed. Only parents that stand in the create path are
    // prepared.
    const ConversionSession session = sampleSession(uuid(30), uuid(20));
    return {
        {FakeCloudResources::project, projectId, "/v1/projects", "/v1/projects/", [](RemoteFixture&) {},
         projectCreateBody(sampleProject(projectId)),
         [](qint64 version) { return projectPatchBody(sampleProject(projectId), version); },
         [](RemoteFixture& f, Json body) { return f.projects.createProject(std::move(body)); },
         [](RemoteFixture& f, QString id, Json body) { return f.projects.patchProject(id, std::move(body)); },
         [](RemoteFixture& f, QString id, qint64 version) { return f.projects.deleteProject(id, version); }},
        {FakeCloudResources::milestone, milestone.id, "/v1/projects/" + projectId + "/milestones", "/v1/milestones/",
         putProject, milestoneCreateBody(milestone),
         [milestone](qint64 version) { return milestonePatchBody(milestone, version); },
         [](RemoteFixture& f, Json body) { return f.projects.createMilestone(projectId, std::move(body)); },
         [](RemoteFixture& f, QString id, Json body) { return f.projects.patchMilestone(id, std::move(body)); },
         [](RemoteFixture& f, QString id, qint64 version) { return f.projects.deleteMilestone(id, version); }},
        {FakeCloudResources::task, task.id, "/v1/tasks", "/v1/tasks/", [](RemoteFixture&) {}, taskCreateBody(task),
         [task](qint64 version) { return taskPatchBody(task, version); },
         [](RemoteFixture& f, Json body) { return f.tasks.createTask(std::move(body)); },
         [](RemoteFixture& f, QString id, Json body) { return f.tasks.patchTask(id, std::move(body)); },
         [](RemoteFixture& f, QString id, qint64 version) { return f.tasks.deleteTask(id, version); }},
        {FakeCloudResources::content, contentId, "/v1/contents", "/v1/contents/", [](RemoteFixture&) {},
         contentCreateBody(item, {}, std::nullopt),
         [item](qint64 version) { return contentPatchBody(item, version); },
         [](RemoteFixture& f, Json body) { return f.contents.createContent(std::move(body)); },
         [](RemoteFixture& f, QString id, Json body) { return f.contents.patchContent(id, std::move(body)); },
         [](RemoteFixture& f, QString id, qint64 version) { return f.contents.deleteContent(id, version); }},
        {FakeCloudResources::publication, publication.id, "/v1/contents/" + contentId + "/publications",
         "/v1/publications/", putContent, publicationBody(publication),
         [publication](qint64 version) { return publicationPatchBody(publication, version); },
         [](RemoteFixture& f, Json body) { return f.contents.createPublication(contentId, std::move(body)); },
         [](RemoteFixture& f, QString id, Json body) { return f.contents.patchPublication(id, std::move(body)); },
         [](RemoteFixture& f, QString id, qint64 version) { return f.contents.deletePublication(id, version); }},
        {FakeCloudResources::inboxItem, inboxItem.id, "/v1/inbox", "/v1/inbox/", [](RemoteFixture&) {},
         inboxCreateBody(inboxItem), [inboxItem](qint64 version) { return inboxPatchBody(inboxItem, version); },
         [](RemoteFixture& f, Json body) { return f.inbox.create(std::move(body)); },
         [](RemoteFixture& f, QString id, Json body) { return f.inbox.patch(id, std::move(body)); },
         [](RemoteFixture& f, QString id, qint64 version) { return f.inbox.remove(id, version); }},
        {FakeCloudResources::conversionSession, session.id, "/v1/conversion-sessions", "/v1/conversion-sessions/",
         [](RemoteFixture&) {}, conversionCreateBody(session),
         [session](qint64 version) { return conversionPatchBody(session, version); },
         [](RemoteFixture& f, Json body) { return f.conversions.create(std::move(body)); },
         [](RemoteFixture& f, QString id, Json body) { return f.conversions.patch(id, std::move(body)); },
         {}},
    };
}

// The request the fake received last, checked for its method, encoded path, token and body.
void verifySent(RemoteFixture& fixture, const QByteArray& method, const QString& path, const Json& body)
{
    // Looks at the last request only, so it has to be called before the test sends another one.
    const RecordedRequest sent = fixture.lastRequest();
    QCOMPARE(sent.method, method);
    QCOMPARE(sent.encodedPath, path);
    QCOMPARE(sent.header("authorization"), "Bearer " + fixture.token.toUtf8());
    QCOMPARE(sent.header("content-type"), QByteArray("application/json"));
    // Bodies are compared as serialized text, so the order of keys and the form of numbers count
    // as well as the values.
    QCOMPARE(QString::fromUtf8(sent.body), QString::fromUtf8(json::serialize(body)));
}

std::optional<qint64> versionIn(const std::optional<Json>& resource)
{
    // A missing resource stays an empty optional, so a comparison with an expected version fails
    // as a normal check instead of throwing.
    return resource ? std::optional(versionOf(*resource)) : std::nullopt;
}

QStringList feedOf(RemoteFixture& fixture)
{
    QStringList changes;
    for (const Json& change : fixture.resources().changes(fixture.userId)) {
        // A raw change may carry something other than an object, and may lack the "deleted" flag.
        // It is sorted out first, since the reads below would throw on it.
        if (!change.at("resource").is_object()) {
            changes << QStringLiteral("(malformed)");
            continue;
        }
        // The space belongs to the last part, so a live change ends without one: "task 1" against
        // "task 1 deleted".
        changes << QStringLiteral("%1 %2%3")
                       .arg(json::toQString(change.at("resourceType").get<std::string>()))
                       .arg(versionOf(change.at("resource")))
                       .arg(change.at("deleted").get<bool>() ? QStringLiteral(" deleted") : QString());
    }
    return changes;
}

} // namespace

// The remote data sources of the seven kinds against the fake cloud over loopback HTTP: paths,
// methods, bodies and the answers they hand back unchanged, and the change feed's pages.
class RemoteDataSourcesTest : public QObject {
    Q_OBJECT

private slots:
    void aRoundOfWrites_data()
    {
        // Only the position in the table travels as test data. The test builds the table again and
        // picks the same place, which works because its order is fixed.
        QTest::addColumn<int>("index");
        const QList<KindRound> rounds = kindRounds();
        for (int index = 0; index < rounds.size(); ++index) {
            QTest::newRow(qPrintable(rounds[index].kind)) << index;
        }
    }

    void aRoundOfWrites()
    {
        QFETCH(int, index);
        const KindRound round = kindRounds().at(index);
        RemoteFixture fixture;
        // Has to come before the create: a milestone or publication whose parent is not in the
        // cloud is answered with 404.
        round.prepare(fixture);
        const QString path = round.itemPath + round.id;

        const ApiHttpResult created = await(round.create(fixture, round.createBody));
        verifySent(fixture, "POST", round.createPath, round.createBody);
        QCOMPARE(created.statusCode, 201);
        QCOMPARE(versionOf(created.json), qint64(1));
        // The answer must equal the cloud's whole copy, not just agree on the version.
        QCOMPARE(std::optional(created.json), fixture.resources().resource(fixture.userId, round.kind, round.id));
        // The repeated create must also leave the record alone: the next patch is based on version
        // 1 and succeeds only if that is still the current one.
        QCOMPARE(await(round.create(fixture, round.createBody)).errorCode(),
                 std::optional<QString>(QStringLiteral("already_exists")));

        const ApiHttpResult patched = await(round.patch(fixture, round.id, round.patchBody(1)));
        verifySent(fixture, "PATCH", path, round.patchBody(1));
        QCOMPARE(patched.statusCode, 200);
        QCOMPARE(versionOf(patched.json), qint64(2));

        // The same body again still names version 1 while the cloud is at 2. The refusal brings
        // the cloud's current resource along, which is why version 2 can be read from it.
        const ApiHttpResult stale = await(round.patch(fixture, round.id, round.patchBody(1)));
        QCOMPARE(stale.statusCode, 409);
        QCOMPARE(stale.errorCode(), std::optional<QString>(QStringLiteral("version_conflict")));
        QCOMPARE(versionIn(stale.resource()), std::optional<qint64>(2));

        if (!round.remove) {
            // No route deletes a conversion session.
            QCOMPARE(await(fixture.api.request("DELETE", path, Json{{"version", 2}})).statusCode, 404);
            // The refused delete left the copy as the patch made it, at version 2.
            QCOMPARE(versionIn(fixture.resources().resource(fixture.userId, round.kind, round.id)),
                     std::optional<qint64>(2));
            return;
        }
        // Version 1 is stale for a delete just as for a patch. The record must survive this, or
        // the delete at version 2 below could not be accepted.
        QCOMPARE(await(round.remove(fixture, round.id, 1)).statusCode, 409);
        const ApiHttpResult removed = await(round.remove(fixture, round.id, 2));
        verifySent(fixture, "DELETE", path, Json{{"version", 2}});
        QCOMPARE(removed.statusCode, 204);
        QVERIFY(removed.json.empty());
        QVERIFY(!fixture.resources().resource(fixture.userId, round.kind, round.id));
        // The delete itself took version 3, as the feed lines below show. Naming 3 here makes sure
        // the refusal is due to the missing record and not to a stale version.
        QCOMPARE(await(round.patch(fixture, round.id, round.patchBody(3))).errorCode(),
                 std::optional<QString>(QStringLiteral("not_found")));
        QCOMPARE(await(round.remove(fixture, round.id, 3)).statusCode, 404);
        // Taking the last three lines cuts off the parent's change, which comes first in the
        // rounds of milestones and publications. It also shows that the refused writes added
        // nothing: a line from the second create, a stale call or a call after the delete would
        // push one of these three out.
        QCOMPARE(feedOf(fixture).mid(feedOf(fixture).size() - 3),
                 (QStringList{round.kind + " 1", round.kind + " 2", round.kind + " 3 deleted"}));
    }

    void childrenNeedTheirParentInTheCloud()
    {
        RemoteFixture fixture;
        const ApiHttpResult milestone =
            await(fixture.projects.createMilestone(projectId, milestoneCreateBody(sampleMilestone(uuid(2), projectId))));
        QCOMPARE(milestone.statusCode, 404);
        QCOMPARE(milestone.errorCode(), std::optional<QString>(QStringLiteral("not_found")));
        const ApiHttpResult publication = await(fixture.contents.createPublication(
            contentId, publicationBody(samplePublication(uuid(11), contentId, ContentPlatform::douyin))));
        QCOMPARE(publication.statusCode, 404);
        // Neither refused create left a change behind, so another device would not see half-made
        // children.
        QVERIFY(fixture.resources().changes(fixture.userId).isEmpty());
    }

    void aContentCreateMakesItsPublicationsAndSource()
    {
        RemoteFixture fixture;
        const ContentItem item = sampleContent(contentId);
        const QList<PlatformPublication> publications{
            samplePublication(uuid(11), contentId, ContentPlatform::bilibili),
            samplePublication(uuid(12), contentId, ContentPlatform::douyin)};
        const ContentSource source = sampleSource(uuid(13), contentId);
        const ApiHttpResult created = await(fixture.contents.createContent(contentCreateBody(item, publications, source)));
        QCOMPARE(created.statusCode, 201);

        // The answer reads back as what was sent, each publication at version 1, with the cloud's
        // times.
        const QList<PlatformPublication> answered = publicationsFromJson(created.json, contentId, fixture.userId);
        QCOMPARE(answered.size(), 2);
        for (int n = 0; n < 2; ++n) {
            // The sent times are replaced by the clock's, since the cloud stamps its own. The
            // fixture's clock moves only when it is advanced, so the whole records can be compared
            // exactly.
            PlatformPublication expected = publications[n];
            expected.createdAt = expected.updatedAt = fixture.clock->now();
            QVERIFY(answered[n] == expected);
            // Relies on the answer keeping the order in which the publications were sent.
            QCOMPARE(versionOf(created.json.at("publications").at(n)), qint64(1));
        }
        ContentSource expectedSource = source;
        expectedSource.createdAt = fixture.clock->now();
        QCOMPARE(sourceFromJson(created.json, contentId, fixture.userId), std::optional(expectedSource));
        QCOMPARE(contentFromJson(created.json, fixture.userId).title, item.title);
        // The embedded publications also became resources of their own, which is what lets the
        // next step patch one by its id.
        QCOMPARE(fixture.resources().resources(fixture.userId, FakeCloudResources::publication).size(), 2);

        // A publication patched on its own shows in the content's next answer.
        const ApiHttpResult patched = await(fixture.contents.patchPublication(
            uuid(12), publicationPatchBody(samplePublication(uuid(12), contentId, ContentPlatform::douyin), 1)));
        QCOMPARE(versionOf(patched.json), qint64(2));
        const Json content = fixture.resources().resource(fixture.userId, FakeCloudResources::content, contentId).value();
        // Index 1 is the second publication sent, uuid(12), the one just patched.
        QCOMPARE(versionOf(content.at("publications").at(1)), qint64(2));

        // Deleting the item takes its publications.
        QCOMPARE(await(fixture.contents.deleteContent(contentId, 1)).statusCode, 204);
        // The delete named version 1 and was accepted: patching the publication raised that record
        // to version 2 but left the item itself at 1.
        QVERIFY(fixture.resources().resources(fixture.userId, FakeCloudResources::publication).isEmpty());
    }

    void idsArePercentEncodedIntoThePath()
    {
        RemoteFixture fixture;
        // Holds the characters that would change the meaning of a path if sent raw: a slash would
        // split the segment, a question mark would start the query and a hash the fragment. The
        // percent sign must be encoded too, or it would read as the start of an escape.
        const QString odd = QStringLiteral("a/b c?d#e%f&g");
        Json task = taskCreateBody(sampleTask(odd));
        // With the task in place, the 200 below shows that the encoded path leads back to this
        // very id and does not merely look right.
        fixture.resources().putRemote(fixture.userId, FakeCloudResources::task, task);
        const ApiHttpResult patched = await(fixture.tasks.patchTask(odd, taskPatchBody(sampleTask(odd), 1)));
        QCOMPARE(fixture.lastRequest().encodedPath, QStringLiteral("/v1/tasks/a%2Fb%20c%3Fd%23e%25f%26g"));
        // The question mark inside the id must not have opened a query.
        QVERIFY(fixture.lastRequest().query.isEmpty());
        QCOMPARE(patched.statusCode, 200);

        // Only the path matters from here on. No project "p/1" exists and the body is empty, so
        // the answer is ignored; the request is recorded all the same.
        await(fixture.projects.createMilestone(QStringLiteral("p/1"), Json::object()));
        QCOMPARE(fixture.lastRequest().encodedPath, QStringLiteral("/v1/projects/p%2F1/milestones"));
        await(fixture.contents.deletePublication(QStringLiteral("x?y"), 1));
        QCOMPARE(fixture.lastRequest().encodedPath, QStringLiteral("/v1/publications/x%3Fy"));
    }

    void theFeedComesInPages()
    {
        RemoteFixture fixture;
        for (int n = 1; n <= 5; ++n) {
            fixture.resources().putRemote(fixture.userId, FakeCloudResources::task, taskCreateBody(sampleTask(uuid(n))));
        }
        // The fake's limit of 2 wins over the 100 that the client asks for, so the five changes
        // come as pages of 2, 2 and 1.
        fixture.resources().setMaxPageSize(2);

        const Json first = fixture.page(std::nullopt);
        QCOMPARE(fixture.lastRequest().query, (FormFields{{QStringLiteral("limit"), QStringLiteral("100")}}));
        QCOMPARE(first.at("items").size(), std::size_t(2));
        // The cursor of a page is that of its last item, so the next page starts right after it.
        QCOMPARE(first.at("nextCursor"), first.at("items").at(1).at("cursor"));
        const QString next = json::stringAt(first, "nextCursor").value();

        const Json second = fixture.page(next);
        QCOMPARE(fixture.lastRequest().query, (FormFields{{QStringLiteral("limit"), QStringLiteral("100")},
                                                          {QStringLiteral("cursor"), next}}));
        const Json third = fixture.page(json::stringAt(second, "nextCursor"));
        QCOMPARE(third.at("items").size(), std::size_t(1));
        // A page without "nextCursor" is the last one. Here it holds the fifth change alone.
        QVERIFY(!third.contains("nextCursor"));
        QCOMPARE(third.at("items").at(0).at("resource").at("id"), Json(uuid(5).toStdString()));

        // Cursors only grow; the end of the feed is an empty last page.
        QVERIFY(next < json::stringAt(third.at("items").at(0), "cursor").value());
        // The last page gave no cursor to go on with, so the one of its item is used to ask for
        // what lies behind it.
        const Json end = fixture.page(json::stringAt(third.at("items").at(0), "cursor"));
        QCOMPARE(end, jsonOf(R"({"items":[]})"));
        // An empty cursor reads from the start and is not sent.
        fixture.page(QString());
        // The one field left is the limit.
        QCOMPARE(fixture.lastRequest().query.size(), 1);
        // A cursor the cloud cannot read comes back as an ordinary answer with its status; nothing
        // is thrown.
        QCOMPARE(await(fixture.feed.changes(QStringLiteral("nonsense"))).statusCode, 400);
    }

    void anotherDevicesChangesJoinTheFeed()
    {
        RemoteFixture fixture;
        FakeCloudResources& cloud = fixture.resources();
        Json project = projectCreateBody(sampleProject(projectId));
        cloud.putRemote(fixture.userId, FakeCloudResources::project, project);
        // Same id with another name, so the second put counts as an update and raises the version
        // to 2.
        project["name"] = "Renamed";
        cloud.putRemote(fixture.userId, FakeCloudResources::project, project);
        Json withPublication = contentCreateBody(sampleContent(contentId), {}, std::nullopt);
        withPublication["publications"] = Json::array({publicationBody(samplePublication(uuid(11), contentId,
                                                                                          ContentPlatform::douyin))});
        cloud.putRemote(fixture.userId, FakeCloudResources::content, withPublication);
        cloud.deleteRemote(fixture.userId, FakeCloudResources::project, projectId);
        // The cloud never held this task, yet the delete still enters the feed, as version 1. A
        // reader therefore has to cope with deletions of records it does not know.
        cloud.deleteRemote(fixture.userId, FakeCloudResources::task, uuid(99));
        cloud.appendRawChange(fixture.userId, Json{{"resourceType", "task"}, {"resource", "not an object"}});

        // Versions count per resource, not across the feed: the project goes 1, 2, 3 while the
        // content between them starts at 1. The publication inside the content adds no line of its
        // own.
        QCOMPARE(feedOf(fixture), (QStringList{"project 1", "project 2", "content 1", "project 3 deleted",
                                               "task 1 deleted", "(malformed)"}));
        const Json page = fixture.page(std::nullopt);
        QCOMPARE(page.at("items").size(), std::size_t(6));
        // The malformed change is handed on as it is and still gets a cursor, so a reader can move
        // past it.
        QCOMPARE(page.at("items").at(5).at("resource"), Json("not an object"));
        QVERIFY(page.at("items").at(5).contains("cursor"));
        QCOMPARE(page.at("items").at(2).at("resource").at("publications").at(0).at("contentId"),
                 Json(contentId.toStdString()));
    }

    void scriptedAnswersReachTheCaller()
    {
        RemoteFixture fixture;
        const QString path = QStringLiteral("/v1/tasks/") + uuid(3);
        // Each call sends the same request, so a different outcome comes from the scripted answer
        // alone. The task itself is never put into the cloud.
        const auto patch = [&fixture] {
            return await(fixture.tasks.patchTask(uuid(3), taskPatchBody(sampleTask(uuid(3)), 1)));
        };
        FakeHttpServer& server = fixture.cloud.server();

        // An error without a code: the status arrives and errorCode() stays empty, so callers
        // cannot count on a code being there.
        server.script("PATCH", path, FakeCloudResources::apiError(503, std::nullopt));
        ApiHttpResult answer = patch();
        QCOMPARE(answer.statusCode, 503);
        QVERIFY(!answer.errorCode());

        server.script("PATCH", path, FakeCloudResources::apiError(429, QStringLiteral("rate_limited")));
        QCOMPARE(patch().errorCode(), std::optional<QString>(QStringLiteral("rate_limited")));

        server.script("PATCH", path, FakeCloudResources::oversized(200, Json{{"version", 8}}));
        QCOMPARE(versionOf(patch().json), qint64(8));

        // A gateway's page is no JSON: its status speaks for it.
        server.script("PATCH", path, ScriptedAnswer::text(502, "<html>Bad gateway</html>", "text/html"));
        answer = patch();
        QCOMPARE(answer.statusCode, 502);
        // A body that does not parse is handed back as an empty object.
        QCOMPARE(answer.json, Json::object());

        server.script("PATCH", path, ScriptedAnswer::faulty(ScriptedAnswer::Fault::dropConnection));
        // Without an answer there is no status to return, so this case is thrown, unlike the 502
        // and 503 above, which come back as results.
        QCOMPARE(failureCode([&] { patch(); }), QStringLiteral("network_unavailable"));

        server.script("PATCH", path, FakeCloudResources::apiError(200, std::nullopt).delayedBy(5s));
        // Starts the call without waiting for its end, so that the test can move the clock while
        // the answer is held back.
        Started<ApiHttpResult> slow(fixture.tasks.patchTask(uuid(3), taskPatchBody(sampleTask(uuid(3)), 1)));
        // Five patches went before (503, 429, the large answer, 502 and the dropped connection),
        // so the slow one is the sixth. The count also shows that none of them was sent twice.
        // Waiting for it makes sure the request has reached the server before the clock moves.
        QTRY_COMPARE(server.count("PATCH", path), 6);
        QVERIFY(!slow.done());
        // The delay runs on the fixture's clock, so the five seconds pass without the test waiting
        // for them.
        fixture.clock->advance(5s);
        QCOMPARE(slow.result().statusCode, 200);
    }

    void onlyTheSignedInUsersResourcesAreReached()
    {
        RemoteFixture fixture;
        fixture.resources().putRemote(QStringLiteral("user-b"), FakeCloudResources::task,
                                      taskCreateBody(sampleTask(uuid(3))));
        // Another user's task is answered like one that does not exist. The version given is the
        // right one, so the refusal does not come from a conflict.
        QCOMPARE(await(fixture.tasks.deleteTask(uuid(3), 1)).statusCode, 404);
        QVERIFY(fixture.page(std::nullopt).at("items").empty());
        // The API client already exists at this point, so the new token takes effect only because
        // it is asked for again with the next request.
        fixture.token = QStringLiteral("at-unknown");
        QCOMPARE(failureCode([&] { await(fixture.feed.changes(std::nullopt)); }),
                 QStringLiteral("session_expired"));
    }
};

// The class has Q_OBJECT inside a .cpp, so its moc output has to be included in this same file,
// after the class.
CORVADI_TEST(RemoteDataSourcesTest)
#include "remote_data_sources_test.moc"
