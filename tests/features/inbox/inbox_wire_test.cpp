/*
 * Checks how inbox items, conversion sessions and content drafts are turned into JSON and read
 * back. For each kind the tests pin the exact keys of the bodies sent, a round trip that must give
 * an equal value, the odd values that reading replaces with defaults, and the ones it refuses.
 * Refusals are checked by the key they name, and the refusal tables change one key at a time in an
 * otherwise valid resource. Drafts travel inside the revisions of a session, so a fault in a draft
 * also surfaces when a session is read.
 */
#include "core/utils/json_fields.h"
#include "features/inbox/conversion/sync/conversion_remote_mapper.h"
#include "features/inbox/sync/inbox_remote_mapper.h"
#include "features/sync/cloud_fixture.h"
#include "support/test_runner.h"

// Qt Test weighs its qfloat16 overload for every QCOMPARE of JSON values, which needs the whole type.
#include <QFloat16>
#include <QTest>

namespace {

// A complete item that reads without a refusal. Tests parse it afresh and change their own copy.
const char* validInbox = R"({"id":"i1","type":"idea","title":"Markets","summary":"Early","discussionProcess":null,
    "conclusion":null,"openQuestions":null,"nextSteps":null,"sourceType":"manual","sourceLabel":null,
    "sourceUrl":null,"sourceReference":null,"tags":[],"status":"unprocessed","convertedContentId":null,
    "createdAt":"2025-03-07T08:05:09Z","updatedAt":"2025-03-07T08:05:09Z"})";

// The revision carries no session id and its draft is an empty object; both are accepted, and the
// lenient test relies on it.
const char* validSession = R"({"id":"s1","inboxItemId":"i1","status":"active","currentRevisionId":"r1",
    "convertedContentId":null,"revisions":[{"id":"r1","revisionNumber":1,"draft":{},"instruction":null,
    "source":"ai","createdAt":"2025-03-07T08:05:09Z"}],
    "createdAt":"2025-03-07T08:05:09Z","updatedAt":"2025-03-07T08:05:09Z"})";

// The session resource with one key of its first revision replaced.
Json withRevisionKey(const char* key, const char* value)
{
    // The value is JSON text, so a string needs its own quotes inside the literal, as in
    // R"("robot")", while "<missing>" stands for leaving the key out.
    Json resource = jsonOf(validSession);
    resource["revisions"][0] = withKey(resource["revisions"][0], key, value);
    return resource;
}

} // namespace

// The wire forms of inbox items, conversion sessions and the drafts their revisions carry.
class InboxWireTest : public QObject {
    Q_OBJECT

private slots:
    void inboxBodies()
    {
        const InboxItem item = sampleInboxItem(uuid(20));
        const Json create = inboxCreateBody(item);
        // Pins the whole key list. The user and the item's times are not part of the body, so a
        // field added to it must be added here as well.
        QCOMPARE(keysOf(create), QStringLiteral("id,type,title,summary,discussionProcess,conclusion,openQuestions,"
                                                "nextSteps,sourceType,sourceLabel,sourceUrl,sourceReference,tags,"
                                                "status,convertedContentId"));
        // The wire has its own spelling for the type, so renaming the enum value must not change
        // this text.
        QCOMPARE(create.at("type"), Json("discussion_summary"));
        QCOMPARE(create.at("sourceType"), Json("agent"));
        QCOMPARE(create.at("tags"), jsonOf(R"(["food","市场"])"));
        QCOMPARE(create.at("status"), Json("processing"));
        QCOMPARE(create.at("convertedContentId"), Json(uuid(902).toStdString()));

        InboxItem local = item;
        local.convertedContentId = QStringLiteral("content-1741334709000000");
        local.conclusion.reset();
        Json patch = inboxPatchBody(local, 3);
        QCOMPARE(patch.at("version"), Json(3));
        // Links travel as held, local-only ids included.
        QCOMPARE(patch.at("convertedContentId"), Json("content-1741334709000000"));
        // A field without a value is sent as null instead of being left out, so a patch can say
        // that the conclusion is gone.
        QVERIFY(patch.at("conclusion").is_null());
        patch.erase("version");
        Json created = inboxCreateBody(local);
        created.erase("id");
        // Apart from "version" in the patch and "id" in the create body, the two must match key
        // for key, so a field cannot be added to just one of them.
        QCOMPARE(patch, created);
    }

    void anInboxItemReadsBack()
    {
        const InboxItem item = sampleInboxItem(uuid(20));
        // The body holds neither user nor times: the user comes from the second argument, and the
        // item is passed to answered along with the body.
        QVERIFY(inboxFromJson(answered(inboxCreateBody(item), item), CloudFixture::userId) == item);
    }

    void lenientInboxValues()
    {
        Json resource = jsonOf(validInbox);
        // Null, missing or unknown values in these fields fall back to a default instead of
        // failing the whole item.
        resource["type"] = nullptr;
        resource["summary"] = nullptr;
        resource.erase("sourceType");
        // A number among the tags is kept as its text, so 1 becomes "1".
        resource["tags"] = jsonOf(R"([1, "a"])");
        // Names are matched by exact case: "Archived" counts as unknown and becomes unprocessed,
        // not archived.
        resource["status"] = "Archived";
        InboxItem item = inboxFromJson(resource, CloudFixture::userId);
        QCOMPARE(item.type, InboxType::idea);
        QCOMPARE(item.summary, QString());
        QCOMPARE(item.sourceType, QStringLiteral("manual"));
        QCOMPARE(item.tags, (QStringList{QStringLiteral("1"), QStringLiteral("a")}));
        QCOMPARE(item.status, InboxStatus::unprocessed);
        QCOMPARE(item.userId, CloudFixture::userId);

        // The same for the type: "Reference" falls back to idea, and only the lower-case form
        // below is recognised.
        resource["type"] = "Reference";
        QCOMPARE(inboxFromJson(resource, CloudFixture::userId).type, InboxType::idea);
        resource["type"] = "reference";
        resource["status"] = nullptr;
        item = inboxFromJson(resource, CloudFixture::userId);
        QCOMPARE(item.type, InboxType::reference);
        QCOMPARE(item.status, InboxStatus::unprocessed);
    }

    void strictInboxValues_data()
    {
        QTest::addColumn<Json>("resource");
        QTest::addColumn<QString>("refused");
        const Json valid = jsonOf(validInbox);
        QTest::newRow("no title") << withKey(valid, "title", "<missing>") << "title";
        // A wrong JSON type is refused, whereas null in the same field is read as idea.
        QTest::newRow("type as a number") << withKey(valid, "type", "2") << "type";
        // Text is not split at its commas into tags; only a list will do.
        QTest::newRow("tags as a string") << withKey(valid, "tags", R"("a,b")") << "tags";
        QTest::newRow("source type as a list") << withKey(valid, "sourceType", "[]") << "sourceType";
        QTest::newRow("unparseable creation time") << withKey(valid, "createdAt", R"("x")") << "createdAt";
        QTest::newRow("no id") << withKey(valid, "id", "<missing>") << "id";
    }

    void strictInboxValues()
    {
        QFETCH(Json, resource);
        QFETCH(QString, refused);
        // Reading has to throw, and the refusal has to name the key from the row, so that a caller
        // can tell which field was bad.
        QCOMPARE(refusedKey([&] { inboxFromJson(resource, CloudFixture::userId); }), refused);
    }

    void conversionBodiesSendEveryRevisionWithItsDraft()
    {
        // The session points to an item with a local-only id, which the body must carry unchanged.
        const ConversionSession session = sampleSession(uuid(30), QStringLiteral("local-inbox-17"));
        const Json create = conversionCreateBody(session);
        QCOMPARE(keysOf(create), QStringLiteral("id,inboxItemId,status,currentRevisionId,convertedContentId,revisions"));
        QCOMPARE(create.at("inboxItemId"), Json("local-inbox-17"));
        QCOMPARE(create.at("status"), Json("completed"));
        // The cast gives both sides the type that size() returns, as QCOMPARE expects.
        QCOMPARE(create.at("revisions").size(), std::size_t(2));
        const Json& revision = create.at("revisions").at(1);
        QCOMPARE(keysOf(revision), QStringLiteral("id,revisionNumber,draft,instruction,source,createdAt"));
        QCOMPARE(revision.at("revisionNumber"), Json(2));
        QCOMPARE(revision.at("draft"), session.revisions.at(1).draft.toJson());
        QCOMPARE(revision.at("source"), Json("user"));
        // Revisions carry their own creation time, written in UTC with milliseconds even when
        // these are zero.
        QCOMPARE(revision.at("createdAt"), Json("2025-03-07T08:05:29.000Z"));
        QVERIFY(create.at("revisions").at(0).at("instruction").is_null());

        const Json patch = conversionPatchBody(session, 6);
        // The patch leaves out "id" and "inboxItemId": a session's link to its item is sent at
        // creation only.
        QCOMPARE(keysOf(patch), QStringLiteral("version,status,currentRevisionId,convertedContentId,revisions"));
        // A patch sends the full list of revisions again, not just the new ones.
        QCOMPARE(patch.at("revisions"), create.at("revisions"));
    }

    void aSessionReadsBackWithItsRevisions()
    {
        const ConversionSession session = sampleSession(uuid(30), uuid(20));
        // Equality covers the revisions and their drafts, so a field lost on either way fails
        // here.
        QVERIFY(conversionFromJson(answered(conversionCreateBody(session), session), CloudFixture::userId)
                == session);
    }

    void lenientConversionValues()
    {
        // An unknown source such as "robot" is read as ai.
        Json resource = withRevisionKey("source", R"("robot")");
        resource["status"] = "Completed";
        ConversionSession session = conversionFromJson(resource, CloudFixture::userId);
        QCOMPARE(session.status, ConversionSessionStatus::active);
        QCOMPARE(session.revisions.size(), 1);
        // A revision without a session id belongs to the session it came in.
        QCOMPARE(session.revisions.at(0).sessionId, QStringLiteral("s1"));
        QCOMPARE(session.revisions.at(0).source, DraftRevisionSource::ai);
        // The empty draft object gives a draft made of defaults, not a refusal.
        QCOMPARE(session.revisions.at(0).draft, ContentDraft::fromJson(Json::object()));

        // Null revisions read as an empty list. "currentRevisionId" still names "r1" here, so
        // reading does not demand that the current revision is in the list.
        resource["revisions"] = nullptr;
        resource.erase("status");
        session = conversionFromJson(resource, CloudFixture::userId);
        QVERIFY(session.revisions.isEmpty());
        QCOMPARE(session.status, ConversionSessionStatus::active);
    }

    void strictConversionValues_data()
    {
        QTest::addColumn<Json>("resource");
        QTest::addColumn<QString>("refused");
        const Json valid = jsonOf(validSession);
        // Null is refused here although "convertedContentId" may be null: a session must name its
        // current revision.
        QTest::newRow("null current revision") << withKey(valid, "currentRevisionId", "null") << "currentRevisionId";
        QTest::newRow("no inbox item") << withKey(valid, "inboxItemId", "<missing>") << "inboxItemId";
        QTest::newRow("revisions as an object") << withKey(valid, "revisions", "{}") << "revisions";
        // A bad element has no key of its own, so the refusal names the list that holds it.
        QTest::newRow("a revision that is not an object") << withKey(valid, "revisions", "[1]") << "revisions";
        QTest::newRow("no revision number") << withRevisionKey("revisionNumber", "<missing>") << "revisionNumber";
        // 1.0 is a floating-point number in JSON terms and is refused, even though its value is
        // whole.
        QTest::newRow("fractional revision number") << withRevisionKey("revisionNumber", "1.0") << "revisionNumber";
        // 4294967297 is 2^32 + 1. Cut down to 32 bits it would turn into 1, a believable revision
        // number, so it has to be refused rather than wrapped.
        QTest::newRow("revision number beyond 32 bits")
            << withRevisionKey("revisionNumber", "4294967297") << "revisionNumber";
        QTest::newRow("no draft") << withRevisionKey("draft", "<missing>") << "draft";
        // A string that happens to contain JSON is not parsed a second time.
        QTest::newRow("draft as text") << withRevisionKey("draft", R"("{}")") << "draft";
        // The refusal comes from inside the draft and names the inner key "topics", not "draft".
        QTest::newRow("draft with topics as text") << withRevisionKey("draft", R"({"topics":"a"})") << "topics";
        QTest::newRow("revision without creation time") << withRevisionKey("createdAt", "<missing>") << "createdAt";
    }

    void strictConversionValues()
    {
        QFETCH(Json, resource);
        QFETCH(QString, refused);
        QCOMPARE(refusedKey([&] { conversionFromJson(resource, CloudFixture::userId); }), refused);
    }

    void draftJsonKeepsEveryField()
    {
        const ContentDraft draft = sampleDraft();
        const Json json = draft.toJson();
        QCOMPARE(keysOf(json), QStringLiteral("title,subtitle,summary,contentType,initialStage,hook,script,visualPlan,"
                                              "coverTitle,coverSubtitle,topics,targetPlatforms,projectId,"
                                              "plannedRecordDate,notes,origin"));
        QCOMPARE(keysOf(json.at("origin")), QStringLiteral("sourceType,sourceName,sourceAgent,originalUrl,"
                                                           "rawSourceText,sourceRequestId,createdAt"));
        QCOMPARE(json.at("contentType"), Json("image_text"));
        QCOMPARE(json.at("initialStage"), Json("editing"));
        QCOMPARE(json.at("targetPlatforms"), jsonOf(R"(["bilibili","douyin"])"));
        // The draft holds a plain date; on the wire it becomes midnight UTC of that day.
        QCOMPARE(json.at("plannedRecordDate"), Json("2025-03-08T00:00:00.000Z"));
        QCOMPARE(json.at("origin").at("sourceType"), Json("inbox"));
        // The raw source text keeps its outer spaces, as nothing on this path trims it.
        QCOMPARE(json.at("origin").at("rawSourceText"), Json("  raw  "));
        QCOMPARE(ContentDraft::fromJson(json), draft);

        ContentDraft bare;
        bare.title = QStringLiteral("Only a title");
        // Unset optional fields are written as null, and the round trip below reads these nulls
        // back as unset.
        QVERIFY(bare.toJson().at("subtitle").is_null());
        QVERIFY(bare.toJson().at("plannedRecordDate").is_null());
        QCOMPARE(ContentDraft::fromJson(bare.toJson()), bare);
    }

    void draftJsonDefaults()
    {
        // No key of a draft is required: an empty object is a valid draft.
        const ContentDraft empty = ContentDraft::fromJson(Json::object());
        QCOMPARE(empty.title, QString());
        QCOMPARE(empty.contentType, ContentType::shortVideo);
        QCOMPARE(empty.initialStage, ContentStage::idea);
        QVERIFY(empty.targetPlatforms.isEmpty());
        // A missing source type means inbox, but an unknown one such as "fax" below means manual.
        // The two fallbacks differ and must not be merged.
        QCOMPARE(empty.origin.sourceType, ContentSourceType::inbox);
        QCOMPARE(empty.origin.createdAt, Instant{});
        QVERIFY(!empty.origin.sourceName);

        const ContentDraft odd = ContentDraft::fromJson(jsonOf(
            R"({"contentType":"reel","initialStage":"Editing","topics":[7,"a"],
                "targetPlatforms":["bilibili","douyin","bilibili","youtube"],"plannedRecordDate":"someday",
                "origin":{"sourceType":"fax","createdAt":"yesterday"}})"));
        QCOMPARE(odd.contentType, ContentType::shortVideo);
        QCOMPARE(odd.initialStage, ContentStage::idea);
        QCOMPARE(odd.topics, (QStringList{QStringLiteral("7"), QStringLiteral("a")}));
        // The second "bilibili" and the unknown "youtube" are dropped, and the others keep the
        // order in which they came.
        QCOMPARE(odd.targetPlatforms, (QList<ContentPlatform>{ContentPlatform::bilibili, ContentPlatform::douyin}));
        // A date that cannot be parsed leaves the field unset instead of refusing the draft.
        QVERIFY(!odd.plannedRecordDate);
        QCOMPARE(odd.origin.sourceType, ContentSourceType::manual);
        QCOMPARE(odd.origin.createdAt, Instant{});

        // The planned recording day is the day a zone-less text names, in every time zone, and the UTC
        // day of a time with a zone.
        const auto dayOf = [](const char* text) {
            return ContentDraft::fromJson(Json{{"plannedRecordDate", text}}).plannedRecordDate;
        };
        QCOMPARE(dayOf("2025-03-09T00:00:00"), std::optional(QDate(2025, 3, 9)));
        // Half an hour before midnight with no zone still names the 9th; a conversion from local
        // time to UTC could move it to the 10th.
        QCOMPARE(dayOf("2025-03-09T23:30:00"), std::optional(QDate(2025, 3, 9)));
        // 20:00 at five hours behind UTC is 01:00 UTC on the next day, so the 8th becomes the 9th.
        QCOMPARE(dayOf("2025-03-08T20:00:00-05:00"), std::optional(QDate(2025, 3, 9)));
    }

    void malformedDrafts_data()
    {
        QTest::addColumn<QByteArray>("draft");
        QTest::addColumn<QString>("refused");
        // With no key to blame, a draft that is not an object is refused under the name "draft".
        QTest::newRow("not an object") << QByteArray("[]") << "draft";
        QTest::newRow("title as a number") << QByteArray(R"({"title":1})") << "title";
        QTest::newRow("platforms as text") << QByteArray(R"({"targetPlatforms":"douyin"})") << "targetPlatforms";
        QTest::newRow("origin as text") << QByteArray(R"({"origin":"inbox"})") << "origin";
        // A fault inside the origin is named by its own key, not by "origin".
        QTest::newRow("origin name as a number") << QByteArray(R"({"origin":{"sourceName":3}})") << "sourceName";
    }

    void malformedDrafts()
    {
        QFETCH(QByteArray, draft);
        QFETCH(QString, refused);
        // The rows must be well-formed JSON, so that the refusal comes from reading the draft and
        // not from the parser.
        QCOMPARE(refusedKey([&] { ContentDraft::fromJson(json::parse(draft)); }), refused);
    }
};

CORVADI_TEST(InboxWireTest)
#include "inbox_wire_test.moc"
