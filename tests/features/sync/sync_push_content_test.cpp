/*
 * Checks how a content item, its publications and its source reach the cloud, and who sends what.
 * The first create carries the publications in its body, and their sync records arise from the
 * answer; after that a publication's changes go out as requests of their own. The tests write rows
 * and outbox entries through PushFixture, run one or more passes, then compare requests, local
 * records and the fake cloud's resources. Changes made while a create is unanswered, repeated
 * delete conflicts and records of another account are covered too.
 */
#include "features/content/sync/content_remote_mapper.h"
#include "features/projects/sync/project_remote_mapper.h"
#include "features/tasks/sync/task_remote_mapper.h"
#include "push_fixture.h"
#include "support/test_runner.h"

// Qt Test weighs its qfloat16 overload for every QCOMPARE of JSON values, which needs the whole type.
#include <QFloat16>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString& contentId = push_ids::content;
const QString& taskId = push_ids::task;
// The ids are fixed so that a test can look up the same rows, records and cloud paths again after
// a pass.
const QString douyinId = uuid(41);
const QString bilibiliId = uuid(42);
const QString sourceId = uuid(43);

// A content item with two publications and its origin record, waiting for its first create.
void createContent(PushFixture& fixture)
{
    // Just the content item gets an outbox entry. The publications and the source are plain rows
    // at this point, so a publication record found after a pass comes from the create's answer.
    fixture.change(SyncOperation::create, SyncResourceType::content, contentId, [&](SqlConnection& sql) {
        fixture.contentItems.insert(sql, standaloneContent(contentId));
        fixture.contentItems.insertPublication(sql, samplePublication(douyinId, contentId, ContentPlatform::douyin));
        fixture.contentItems.insertPublication(sql, samplePublication(bilibiliId, contentId, ContentPlatform::bilibili));
        fixture.contentItems.insertSource(sql, sampleSource(sourceId, contentId));
    });
}

// Builds the create body from the rows as they stand at the moment of the call. Call it before
// changing a publication, or the result will hold the change as well.
Json contentBodyNow(PushFixture& fixture)
{
    return readNow(fixture.database(), [&](SqlConnection& sql) {
        const QString user = fixture.userId;
        return contentCreateBody(*fixture.contentItems.readByIdForUser(sql, contentId, user),
                                 fixture.contentItems.readForContent(sql, contentId, user),
                                 fixture.contentItems.readSourceForContent(sql, contentId, user));
    });
}

// Counts the item together with its publications: 1 + 2 = 3 after createContent, and 0 once both
// tables are cleared. The source row isn't part of the count.
int localContentRows(PushFixture& fixture)
{
    return readNow(fixture.database(), [](SqlConnection& sql) {
        return int(sql.selectRows("SELECT id FROM content_items WHERE id = ?", contentId).size()
                   + sql.selectRows("SELECT id FROM platform_publications WHERE content_id = ?", contentId).size());
    });
}

} // namespace

class SyncPushContentTest : public QObject {
    Q_OBJECT

private slots:
    // The publications travel inside the content create; their records come from its answer.
    void aContentCreateCarriesItsPublicationsAndSource()
    {
        PushFixture fixture;
        createContent(fixture);
        // Taken before the pass, so the expected body rests on the local rows and not on anything
        // the answer may have written.
        const Json body = contentBodyNow(fixture);

        fixture.runPass();

        QCOMPARE(fixture.newCalls(), QStringList{"POST /v1/contents"});
        QCOMPARE(json::serialize(fixture.lastBody("POST", "/v1/contents")), json::serialize(body));
        QCOMPARE(fixture.record(SyncResourceType::content, contentId)->syncStatus, SyncStatus::synced);
        for (const QString& id : {douyinId, bilibiliId}) {
            const SyncRecord publication = *fixture.record(SyncResourceType::platformPublication, id);
            QCOMPARE(publication.syncStatus, SyncStatus::synced);
            QCOMPARE(publication.serverVersion.value_or(-1), qint64(1));
            // Revision 0 shows that the record was made from the answer and not by a local change
            // to the publication.
            QCOMPARE(publication.localRevision, qint64(0));
            const ContentPlatform platform = id == douyinId ? ContentPlatform::douyin : ContentPlatform::bilibili;
            fixture.expectCloudHolds(FakeCloudResources::publication, id,
                                     publicationBody(samplePublication(id, contentId, platform)));
        }
        fixture.expectCloudHolds(FakeCloudResources::content, contentId, body);
    }

    // A publication record never goes out ahead of its content item's first create.
    void aPublicationWaitsForItsContentCreate()
    {
        PushFixture fixture;
        createContent(fixture);
        // Marks the publication as changed without touching its row, which gives it a pending
        // record while the item's create is still waiting.
        fixture.mark(SyncOperation::update, SyncResourceType::platformPublication, douyinId);
        const SyncRecord waiting = *fixture.record(SyncResourceType::platformPublication, douyinId);
        // A 503 keeps the item uncreated in this pass, so there is no moment at which the
        // publication could rightly follow.
        fixture.cloud.server().script("POST", "/v1/contents", FakeCloudResources::apiError(503, std::nullopt));

        fixture.runPass();

        QCOMPARE(fixture.newCalls(), QStringList{"POST /v1/contents"});
        // Comparing whole records shows that the publication wasn't merely unsent: no attempt was
        // counted and no error stored.
        QVERIFY(*fixture.record(SyncResourceType::platformPublication, douyinId) == waiting);
    }

    // Once the item is in the cloud, a publication's own change goes out by itself.
    void aPublicationEditTravelsAlone()
    {
        PushFixture fixture;
        createContent(fixture);
        // The first pass puts the item and its publications in the cloud at version 1, which the
        // edit below builds on.
        fixture.runPass();
        PlatformPublication douyin = samplePublication(douyinId, contentId, ContentPlatform::douyin);
        douyin.originalUrl = QStringLiteral("https://example.com/v/2");
        (void)writeNow(fixture.database(), [&, outbox = fixture.sync.sync().outbox()](SqlConnection& sql) {
            // The row and its outbox entry are written inside the same writeNow call, so the pass
            // finds the edit and its record together.
            fixture.contentItems.updatePublicationForUser(sql, douyin);
            return outbox.notePublicationWrite(sql, contentId, SyncOperation::update, douyinId);
        });
        fixture.newCalls();

        fixture.runPass();

        const QString path = "/v1/publications/" + douyinId;
        QCOMPARE(fixture.newCalls(), QStringList{"PATCH " + path});
        // The patch names version 1, the one the edit was based on; the accepted write then raises
        // the record's version to 2, as the next check expects.
        QCOMPARE(json::serialize(fixture.lastBody("PATCH", path)), json::serialize(publicationPatchBody(douyin, 1)));
        QCOMPARE(fixture.record(SyncResourceType::platformPublication, douyinId)->serverVersion.value_or(-1), qint64(2));
        fixture.expectCloudHolds(FakeCloudResources::publication, douyinId, publicationBody(douyin));
    }

    // The delete is sent again against the newer version the server names, three times at most.
    // A publication edited or added while its item's first create is out still reaches the cloud:
    // the create's answer can't hold the change, so the publication waits for its own push.
    void publicationChangesDuringTheFirstCreateFollowIt()
    {
        PushFixture fixture;
        createContent(fixture);
        // The cloud takes the create but answers late.
        const Json answer = fixture.resources().putRemote(fixture.userId, FakeCloudResources::content,
                                                          contentBodyNow(fixture));
        // The answer was built from the rows before the edits below, so it holds the old douyin
        // publication and knows nothing of the added one.
        fixture.cloud.server().script("POST", "/v1/contents", ScriptedAnswer::json(201, answer).delayedBy(5s));
        Started<void> pass(fixture.sync.sync().syncNow());
        // The request must have reached the server before the publications change, or the changes
        // could travel inside the create itself.
        QTRY_COMPARE(fixture.cloud.server().count("POST", "/v1/contents"), 1);
        PlatformPublication douyin = samplePublication(douyinId, contentId, ContentPlatform::douyin);
        douyin.originalUrl = QStringLiteral("https://example.com/v/2");
        const QString addedId = uuid(44);
        const PlatformPublication added = samplePublication(addedId, contentId, ContentPlatform::xiaohongshu);
        (void)writeNow(fixture.database(), [&, outbox = fixture.sync.sync().outbox()](SqlConnection& sql) {
            fixture.contentItems.updatePublicationForUser(sql, douyin);
            // The receipts of the two notes are joined into one, so what the lambda returns covers
            // the edit as well as the added publication.
            LocalChangeReceipt receipt = outbox.notePublicationWrite(sql, contentId, SyncOperation::update, douyinId);
            fixture.contentItems.insertPublication(sql, added);
            receipt |= outbox.notePublicationWrite(sql, contentId, SyncOperation::create, addedId);
            return receipt;
        });
        fixture.clock->advance(5s);
        pass.result();
        // This publication was in the answer and had no local change since, so it settles at once
        // while the other two wait.
        QCOMPARE(fixture.record(SyncResourceType::platformPublication, bilibiliId)->syncStatus, SyncStatus::synced);
        fixture.newCalls();

        fixture.runPass();

        // The log is checked by content and not by position, so the order of the edit and the
        // addition is left open.
        const QStringList calls = fixture.newCalls();
        QVERIFY(calls.contains("PATCH /v1/publications/" + douyinId));
        QVERIFY(calls.contains("POST /v1/contents/" + contentId + "/publications"));
        // Guards against sending the publications as a group: the unchanged one must cause no
        // request.
        QVERIFY(!calls.contains("PATCH /v1/publications/" + bilibiliId));
        for (const PlatformPublication& publication : {douyin, added}) {
            QCOMPARE(fixture.record(SyncResourceType::platformPublication, publication.id)->syncStatus,
                     SyncStatus::synced);
            fixture.expectCloudHolds(FakeCloudResources::publication, publication.id, publicationBody(publication));
        }
    }

    void aRefusedContentDeleteIsSentAgainAgainstTheNewerVersion_data()
    {
        QTest::addColumn<int>("refusals");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("deleted");
        // Nothing is scripted here. The fake refuses the first delete itself, since the record
        // knows version 1 and the cloud is at 2; the second request names 2 and succeeds, which
        // makes two.
        QTest::newRow("once, by another device's edit") << 0 << 2 << true;
        // One first request and three resends make four. The fourth refusal ends the attempts, so
        // the item stays in the cloud and locally.
        QTest::newRow("four times") << 4 << 4 << false;
    }

    void aRefusedContentDeleteIsSentAgainAgainstTheNewerVersion()
    {
        QFETCH(int, refusals);
        QFETCH(int, requests);
        QFETCH(bool, deleted);
        PushFixture fixture;
        createContent(fixture);
        fixture.runPass();
        // Another device edits the item: the cloud moves to version 2.
        Json edited = *fixture.resources().resource(fixture.userId, FakeCloudResources::content, contentId);
        // The copy goes back without its old version. The cloud then stands at version 2, while
        // the local record still knows 1 from the first pass.
        edited.erase("version");
        fixture.resources().putRemote(fixture.userId, FakeCloudResources::content, edited);
        const QString path = "/v1/contents/" + contentId;
        // The refusals are used up in order and name rising versions. With four of them they name
        // 11, 12, 13 and 14, so the requests after the first go out against 11, 12 and 13.
        for (int refusal = 1; refusal <= refusals; ++refusal) {
            const Json answer{{"error", {{"code", "version_conflict"}}}, {"resource", {{"id", contentId.toStdString()}, {"version", 10 + refusal}}}};
            fixture.cloud.server().script("DELETE", path, ScriptedAnswer::json(409, answer));
        }
        // Just the delete is noted and the local rows stay, so their removal after the pass is the
        // work of the accepted push.
        fixture.mark(SyncOperation::remove, SyncResourceType::content, contentId);

        fixture.runPass();

        QCOMPARE(fixture.cloud.server().count("DELETE", path), requests);
        // The last resend goes against the version the third refusal named.
        QCOMPARE(fixture.lastBody("DELETE", path), Json({{"version", deleted ? 2 : 9 + refusals}}));
        QCOMPARE(fixture.resources().resource(fixture.userId, FakeCloudResources::content, contentId).has_value(),
                 !deleted);
        // The local rows go once the cloud has accepted the delete. If it keeps refusing, the item
        // and its two publications are all still there: 3 rows.
        QCOMPARE(localContentRows(fixture), deleted ? 0 : 3);
        QCOMPARE(fixture.record(SyncResourceType::platformPublication, douyinId).has_value(), !deleted);
        const std::optional<SyncRecord> content = fixture.record(SyncResourceType::content, contentId);
        QCOMPARE(content.has_value(), !deleted);
        if (!deleted) {
            QCOMPARE(content->syncStatus, SyncStatus::conflict);
            // The delete remains noted beside the conflict, and the version is the one from the
            // last refusal: 10 + 4 = 14, one above the 13 sent last.
            QVERIFY(content->pendingOperation == SyncOperation::remove);
            QCOMPARE(content->serverVersion.value_or(-1), qint64(10 + refusals));
        }
    }

    // Another account's unpushed changes wait for that account; a record whose row is gone for
    // everyone goes.
    void anotherUsersChangesStayInTheOutbox_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        // The kinds are stored in different tables, so the rule is tested for both.
        QTest::newRow("task") << SyncResourceType::task << taskId;
        QTest::newRow("content") << SyncResourceType::content << contentId;
    }

    void anotherUsersChangesStayInTheOutbox()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        PushFixture fixture;
        const QString orphanId = uuid(99);
        // The row belongs to the other user while the pass runs for the fixture's own user, so the
        // record has a row that this user can't push.
        fixture.change(SyncOperation::create, kind, id, [&](SqlConnection& sql) {
            if (kind == SyncResourceType::task) {
                fixture.tasks.insert(sql, sampleTask(id, fixture.otherUserId));
            } else {
                fixture.contentItems.insert(sql, standaloneContent(id, fixture.otherUserId));
            }
        });
        // No row is ever inserted under this id, for either user, so the record has nothing left
        // to send.
        fixture.mark(SyncOperation::update, kind, orphanId);
        const SyncRecord theirs = *fixture.record(kind, id);

        fixture.runPass();

        // Neither record may cause a request: the first has to wait for its owner, and the second
        // is dropped locally.
        QCOMPARE(fixture.newCalls(), QStringList());
        QVERIFY(*fixture.record(kind, id) == theirs);
        QVERIFY(!fixture.record(kind, orphanId));
    }
};

CORVADI_TEST(SyncPushContentTest)
#include "sync_push_content_test.moc"
