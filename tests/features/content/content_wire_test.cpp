/*
 * Pins down how content items, publications and origin records are written to and read from the
 * cloud's JSON. The writing tests hand sample values to the body builders and compare the order of
 * the keys as well as the values. The reading tests start from literal resources, change a key or
 * two, and check whether the mapper fills in a fallback or throws a JsonShapeError naming the
 * refused key. One test joins both directions: it completes a create body with the server's fields
 * and reads it back. Functions ending in _data supply the rows for the slot of the same name.
 */
#include "core/id/uuid_v7.h"
#include "core/utils/json_fields.h"
#include "features/content/sync/content_remote_mapper.h"
#include "features/sync/cloud_fixture.h"
#include "features/sync/cloud_wire.h"
#include "support/test_runner.h"

// Qt Test weighs its qfloat16 overload for every QCOMPARE of JSON values, which needs the whole type.
#include <QFloat16>
#include <QTest>

namespace {

const QString contentId = uuid(10);

// Carries no primaryPlatform, publishedAt or source, so a test that wants one of those adds it.
// The tests swap single keys of this text, so it has to read without refusal by itself; otherwise
// another failure would hide the key they expect.
const char* validContent = R"({"id":"c1","projectId":null,"title":"Kyoto","subtitle":null,"summary":null,
    "contentType":"short_video","stage":"idea","hook":null,"script":null,"visualPlan":null,"coverTitle":null,
    "coverSubtitle":null,"topics":[],"plannedRecordDate":null,"notes":null,"publications":[],
    "createdAt":"2025-03-07T08:05:09.000Z","updatedAt":"2025-03-07T08:06:09.000Z","version":1})";

// Its contentId is the id of validContent, so it counts as that item's own publication when placed
// in its list.
const char* validPublication = R"({"id":"pub1","contentId":"c1","platform":"bilibili","publishStatus":"published",
    "plannedPublishTime":null,"actualPublishTime":null,"originalUrl":null,"platformPostId":null,
    "createdAt":"2025-03-07T08:05:09.000Z","updatedAt":"2025-03-07T08:05:09.000Z","version":1})";

// Passes no local project link, so a null projectId in the resource reads as no project.
ContentItem contentOf(const Json& resource)
{
    return contentFromJson(resource, CloudFixture::userId);
}

// A content resource as the cloud answers a create: the body plus the server's fields, with each
// publication's.
Json answeredCreate(Json body, const ContentItem& item)
{
    const std::string createdAt = "2025-03-07T08:05:09.000Z";
    // The body came in by value, so these additions leave the caller's JSON alone. The times have
    // to match those of the sample builders, because the read-back test compares its results with
    // the samples.
    for (Json& publication : body["publications"]) {
        publication["contentId"] = item.id.toStdString();
        publication["createdAt"] = createdAt;
        publication["updatedAt"] = "2025-03-07T08:06:09.000Z";
        publication["version"] = 1;
    }
    // The source's reader insists on a creation time, as the sources test shows, and a create body
    // does not carry one.
    body["source"]["createdAt"] = createdAt;
    body["createdAt"] = createdAt;
    body["updatedAt"] = "2025-03-07T08:06:09.000Z";
    body["version"] = 1;
    return body;
}

} // namespace

// The wire forms of content items, publications and their origin records: bodies with their key
// order and value forms, the lenient mappers and versionOf.
class ContentWireTest : public QObject {
    Q_OBJECT

private slots:
    void aCreateCarriesTheItemItsPublicationsAndItsSource()
    {
        const ContentItem item = sampleContent(contentId);
        const PlatformPublication publication = samplePublication(uuid(11), contentId, ContentPlatform::bilibili);
        const ContentSource source = sampleSource(uuid(13), contentId);
        const Json body = contentCreateBody(
            item, {publication, samplePublication(uuid(12), contentId, ContentPlatform::douyin)}, source);
        // Compares the joined key names, so a key that is added, dropped or moved fails here. A
        // create carries neither the user id nor times nor a version.
        QCOMPARE(keysOf(body), QStringLiteral("id,projectId,title,subtitle,summary,contentType,stage,hook,script,"
                                              "visualPlan,coverTitle,coverSubtitle,topics,plannedRecordDate,notes,"
                                              "publications,source"));
        // The sample's project id is a UUID and travels as it is; the next test shows a local id
        // that does not.
        QCOMPARE(body.at("projectId"), Json(uuid(901).toStdString()));
        QCOMPARE(body.at("summary"), Json("Why we go"));
        QCOMPARE(body.at("contentType"), Json("long_video"));
        QCOMPARE(body.at("stage"), Json("awaiting_recording"));
        QCOMPARE(body.at("topics"), jsonOf(R"(["travel","旅行"])"));
        // A recording date travels as a bare day, while the publish times below travel as UTC
        // instants with milliseconds.
        QCOMPARE(body.at("plannedRecordDate"), Json("2025-03-09"));
        QCOMPARE(body.at("publications").size(), std::size_t(2));
        // Comparing the serialized text checks key order, value forms and spacing at once. No
        // contentId appears, since the nesting already ties the publication to its item.
        QCOMPARE(QString::fromUtf8(json::serialize(body.at("publications").at(0))),
                 QStringLiteral(R"({"id":"%1","platform":"bilibili","publishStatus":"published",)"
                                R"("plannedPublishTime":"2025-03-07T09:05:09.000Z",)"
                                R"("actualPublishTime":"2025-03-07T10:05:09.000Z",)"
                                R"("originalUrl":"%2","platformPostId":"post-1"})")
                     .arg(uuid(11), *publication.originalUrl));
        QCOMPARE(body.at("publications").at(1).at("platform"), Json("douyin"));
        QCOMPARE(QString::fromUtf8(json::serialize(body.at("source"))),
                 QStringLiteral(R"({"id":"%1","sourceType":"ostrel_ai","sourceName":"Ostrel AI",)"
                                R"("sourceAgent":"helper","originalUrl":"%2",)"
                                R"("rawSourceText":"A brief","sourceRequestId":"request-1","draftFingerprint":"%3"})")
                     .arg(uuid(13), *source.originalUrl, source.draftFingerprint));
    }

    void aCreateWithoutSourceSendsANewManualSource()
    {
        ContentItem item = sampleContent(contentId);
        // An id of this shape, unlike the UUID of the sample, goes out as null instead of being
        // sent to the cloud.
        item.projectId = QStringLiteral("project-1741334709000000");
        item.subtitle.reset();
        // Two bodies from one unchanged item show which part of the source is made anew on each
        // call.
        const Json first = contentCreateBody(item, {}, std::nullopt);
        const Json second = contentCreateBody(item, {}, std::nullopt);
        QVERIFY(first.at("projectId").is_null());
        QVERIFY(first.at("subtitle").is_null());
        QCOMPARE(first.at("publications"), Json::array());
        const Json& source = first.at("source");
        // Fields without a value are left out of this source, whereas the item's empty subtitle is
        // sent as null.
        QCOMPARE(keysOf(source), QStringLiteral("id,sourceType,sourceName,draftFingerprint"));
        QCOMPARE(source.at("sourceType"), Json("manual"));
        QCOMPARE(source.at("sourceName"), Json("Ostrel"));
        // The value is just the prefix and the content id, so it does not depend on the source id,
        // which differs from call to call.
        QCOMPARE(source.at("draftFingerprint"), Json(("manual:" + contentId).toStdString()));
        QVERIFY(isUuidV7(QString::fromStdString(source.at("id").get<std::string>())));
        QVERIFY(source.at("id") != second.at("source").at("id"));
    }

    void patchBodiesBeginWithTheVersion()
    {
        const ContentItem item = sampleContent(contentId);
        // The version is the argument, 5, and not something read from the item. Id, publications
        // and source are not part of a content patch.
        const Json patch = contentPatchBody(item, 5);
        QCOMPARE(keysOf(patch), QStringLiteral("version,title,subtitle,summary,contentType,stage,projectId,hook,"
                                               "script,visualPlan,coverTitle,coverSubtitle,topics,"
                                               "plannedRecordDate,notes"));
        QCOMPARE(patch.at("version"), Json(5));
        // Id, contentId and platform are left out, so a patch cannot move a publication to another
        // item or platform.
        QCOMPARE(keysOf(publicationPatchBody(samplePublication(uuid(11), contentId, ContentPlatform::douyin), 2)),
                 QStringLiteral("version,publishStatus,plannedPublishTime,actualPublishTime,originalUrl,"
                                "platformPostId"));
    }

    void aCreatedItemReadsBackWithItsPublicationsAndSource()
    {
        ContentItem item = sampleContent(contentId);
        const QList<PlatformPublication> publications{
            samplePublication(uuid(11), contentId, ContentPlatform::bilibili),
            samplePublication(uuid(12), contentId, ContentPlatform::douyin)};
        const ContentSource source = sampleSource(uuid(13), contentId);
        const Json resource = answeredCreate(contentCreateBody(item, publications, source), item);

        // Neither the primary platform nor the publish times travel; the first publication's
        // platform stands in for the one.
        item.platform = ContentPlatform::bilibili;
        item.plannedPublishAt.reset();
        item.publishedAt.reset();
        QCOMPARE(textOf(contentOf(resource)), textOf(item));
        QCOMPARE(publicationsFromJson(resource, contentId, CloudFixture::userId), publications);
        QCOMPARE(sourceFromJson(resource, contentId, CloudFixture::userId), std::optional(source));
    }

    void theLocalProjectLinkSurvivesOnlyWhenTheCloudHasNone()
    {
        const QString local = QStringLiteral("project-1741334709000000");
        // With a null projectId the caller's local link is kept, with "p9" from the cloud the
        // local one gives way, and with neither the item has no project.
        QCOMPARE(contentFromJson(jsonOf(validContent), CloudFixture::userId, local).projectId, std::optional(local));
        QCOMPARE(contentFromJson(withKey(validContent, "projectId", R"("p9")"), CloudFixture::userId, local).projectId,
                 std::optional<QString>(QStringLiteral("p9")));
        QVERIFY(!contentOf(jsonOf(validContent)).projectId);
    }

    // The rows spell out the order of choice: a known primaryPlatform, then the platform of the
    // first publication that is an object, then douyin.
    void primaryPlatform_data()
    {
        QTest::addColumn<Json>("resource");
        QTest::addColumn<ContentPlatform>("platform");
        QTest::newRow("no publications") << jsonOf(validContent) << ContentPlatform::douyin;
        QTest::newRow("primary platform given")
            << withKey(validContent, "primaryPlatform", R"("wechat_channels")") << ContentPlatform::wechatChannels;
        // An unrecognised name is not refused but treated as absent, and with an empty
        // publications list the choice falls through to douyin.
        QTest::newRow("unknown primary platform")
            << withKey(validContent, "primaryPlatform", R"("youtube")") << ContentPlatform::douyin;
        // The 7 is passed over because it is not an object, so xiaohongshu counts as the first
        // publication and bilibili behind it is ignored.
        QTest::newRow("first publication's platform")
            << withKey(validContent, "publications", R"([7, {"platform":"xiaohongshu"}, {"platform":"bilibili"}])")
            << ContentPlatform::xiaohongshu;
        // The first result is dumped to text so that a second key can be set on it. The temporary
        // string lives until the end of the whole statement, which keeps the c_str pointer valid
        // while withKey reads it.
        QTest::newRow("primary platform wins")
            << withKey(withKey(validContent, "publications", R"([{"platform":"bilibili"}])").dump().c_str(),
                       "primaryPlatform", R"("xiaohongshu")")
            << ContentPlatform::xiaohongshu;
        // The wrong type does not refuse the item here, unlike a topics value that is not a list.
        QTest::newRow("publications not a list") << withKey(validContent, "publications", R"("bilibili")")
                                                 << ContentPlatform::douyin;
    }

    void primaryPlatform()
    {
        QFETCH(Json, resource);
        QFETCH(ContentPlatform, platform);
        QCOMPARE(contentOf(resource).platform, platform);
    }

    void lenientValues()
    {
        Json resource = jsonOf(validContent);
        // An unknown content type falls back to shortVideo, and a null stage to idea.
        resource["contentType"] = "reel";
        resource["stage"] = nullptr;
        // Entries that are not strings are kept as their text, so none of the four is dropped.
        resource["topics"] = jsonOf(R"([3, "旅行", 1.5, true])");
        // The time of day is cut off rather than converted, so 23:30 stays on 7 March.
        resource["plannedRecordDate"] = "2025-03-07T23:30:00";
        resource["publishedAt"] = "next week";
        const ContentItem item = contentOf(resource);
        QCOMPARE(item.contentType, ContentType::shortVideo);
        QCOMPARE(item.stage, ContentStage::idea);
        QCOMPARE(item.topics, (QStringList{QStringLiteral("3"), QStringLiteral("旅行"), QStringLiteral("1.5"),
                                           QStringLiteral("true")}));
        QCOMPARE(item.plannedRecordDate, std::optional(QDate(2025, 3, 7)));
        QVERIFY(!item.publishedAt);
        QVERIFY(item.publications.isEmpty());

        resource["plannedRecordDate"] = "someday";
        resource["publishedAt"] = "2025-03-07T20:00:00-05:00";
        QVERIFY(!contentOf(resource).plannedRecordDate);
        // 20:00 at five hours behind UTC is 01:00 UTC on 8 March. That is 16 h 54 min 51 s, or
        // 60891 seconds, after 08:05:09 UTC on 7 March, the moment sampleInstant counts from.
        QCOMPARE(contentOf(resource).publishedAt, std::optional(sampleInstant(60'891)));

        Json publication = jsonOf(validPublication);
        // A null contentId is filled from the argument, an unknown status becomes planned, and an
        // empty planned time reads as none.
        publication["contentId"] = nullptr;
        publication["publishStatus"] = "scheduled";
        publication["plannedPublishTime"] = "";
        const PlatformPublication read = publicationFromJson(publication, contentId, CloudFixture::userId);
        QCOMPARE(read.contentId, contentId);
        QCOMPARE(read.publicationStatus, PublicationStatus::planned);
        QVERIFY(!read.plannedPublishTime);
    }

    // Marks the border of the lenient reading: a missing required key or a value of the wrong JSON
    // type is refused under that key's name. The text "<missing>" makes withKey drop the key.
    void strictValues_data()
    {
        QTest::addColumn<Json>("resource");
        QTest::addColumn<QString>("refused");
        QTest::newRow("no title") << withKey(validContent, "title", "<missing>") << "title";
        QTest::newRow("title as a number") << withKey(validContent, "title", "1") << "title";
        // An unknown name such as "reel" falls back, but a number in its place is refused.
        QTest::newRow("content type as a number") << withKey(validContent, "contentType", "1") << "contentType";
        QTest::newRow("topics as a string") << withKey(validContent, "topics", R"("travel")") << "topics";
        QTest::newRow("unparseable creation time") << withKey(validContent, "createdAt", R"("today")") << "createdAt";
        QTest::newRow("no update time") << withKey(validContent, "updatedAt", "<missing>") << "updatedAt";
        // Without a primaryPlatform the item depends on this publication's platform, so the
        // refusal names the nested key and takes the whole item with it.
        QTest::newRow("first publication without platform")
            << withKey(validContent, "publications", R"([{"id":"pub1"}])") << "platform";
        // There is no key to blame when the resource itself has the wrong type, so the error
        // carries "content" instead.
        QTest::newRow("not an object") << Json::array() << "content";
    }

    void strictValues()
    {
        QFETCH(Json, resource);
        QFETCH(QString, refused);
        QCOMPARE(refusedKey([&] { contentOf(resource); }), refused);
    }

    void publicationsAreReadStrictly_data()
    {
        QTest::addColumn<Json>("publication");
        QTest::addColumn<QString>("refused");
        QTest::newRow("no platform") << withKey(validPublication, "platform", "<missing>") << "platform";
        QTest::newRow("no id") << withKey(validPublication, "id", "<missing>") << "id";
        // Null is accepted here and filled from the argument; a number is not.
        QTest::newRow("content id as a number") << withKey(validPublication, "contentId", "3") << "contentId";
        // The empty string is refused for updatedAt, although the same text in plannedPublishTime
        // reads as no time.
        QTest::newRow("unparseable update time") << withKey(validPublication, "updatedAt", R"("")") << "updatedAt";
    }

    void publicationsAreReadStrictly()
    {
        QFETCH(Json, publication);
        QFETCH(QString, refused);
        QCOMPARE(refusedKey([&] { publicationFromJson(publication, contentId, CloudFixture::userId); }), refused);
        Json resource = jsonOf(validContent);
        // Inside a list the same publication must fail under the same key. The leading 7 is
        // skipped, while a broken object stops the whole list rather than being dropped unnoticed.
        resource["publications"] = Json::array({Json(7), publication});
        QCOMPARE(refusedKey([&] { publicationsFromJson(resource, QStringLiteral("c1"), CloudFixture::userId); }),
                 refused);
    }

    void aPublicationNamingAnotherItemIsLeftOut()
    {
        // Stands first in the list with a platform of its own, so the platform derived below would
        // change if it were let through.
        Json stray = withKey(validPublication, "contentId", R"("c2")");
        stray["platform"] = "douyin";
        // Null names no other item, so this publication is kept and takes the id "c1" given by the
        // caller.
        Json unnamed = withKey(validPublication, "contentId", "null");
        unnamed["id"] = "pub3";
        Json resource = jsonOf(validContent);
        resource["publications"] = Json::array({stray, jsonOf(validPublication), unnamed});
        QStringList read;
        for (const PlatformPublication& publication : publicationsFromJson(resource, QStringLiteral("c1"),
                                                                           CloudFixture::userId)) {
            read << publication.id + u'|' + publication.contentId;
        }
        QCOMPARE(read, (QStringList{QStringLiteral("pub1|c1"), QStringLiteral("pub3|c1")}));
        // The platform choice passes over the stray as well: its douyin comes first in the list
        // but belongs to "c2".
        QCOMPARE(contentOf(resource).platform, ContentPlatform::bilibili);
    }

    void sources_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("read");
        QTest::newRow("none") << QByteArray("null") << "<none>";
        QTest::newRow("a string") << QByteArray(R"("manual")") << "<none>";
        // A deleted source reads as none even though its id and creation time are in order.
        QTest::newRow("deleted") << QByteArray(R"({"id":"s1","deleted":true,"createdAt":"2025-03-07T08:05:09Z"})")
                                 << "<none>";
        // Only a real true marks a deletion; the string "true" does not. The null type reads as
        // manual, and the null fingerprint is rebuilt from the content id.
        QTest::newRow("defaults")
            << QByteArray(R"({"id":"s1","sourceType":null,"draftFingerprint":null,"deleted":"true",)"
                          R"("createdAt":"2025-03-07T08:05:09Z"})")
            << "s1|manual|manual:" + contentId;
        QTest::newRow("unknown type") << QByteArray(R"({"id":"s1","sourceType":"fax","draftFingerprint":"f",)"
                                                    R"("createdAt":"2025-03-07T08:05:09Z"})")
                                      << "s1|manual|f";
        QTest::newRow("no creation time") << QByteArray(R"({"id":"s1"})") << "refused createdAt";
    }

    void sources()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, read);
        Json resource = jsonOf(validContent);
        resource["source"] = json::parse(source);
        QString text;
        try {
            // The resource's own id is "c1", yet the rebuilt fingerprint uses the id passed here.
            // All outcomes are turned into one text, so a refusal can be a row like the others.
            const std::optional<ContentSource> found = sourceFromJson(resource, contentId, CloudFixture::userId);
            text = found ? QStringList{found->id, toStorage(found->sourceType), found->draftFingerprint}.join(u'|')
                         : QStringLiteral("<none>");
        } catch (const JsonShapeError& error) {
            text = QStringLiteral("refused ") + error.key();
        }
        QCOMPARE(text, read);
    }

    void versionOfAcceptsOnlyIntegers_data()
    {
        QTest::addColumn<QByteArray>("resource");
        QTest::addColumn<qint64>("version");
        QTest::newRow("integer") << QByteArray(R"({"version":3})") << qint64(3);
        // This is 2^53 + 1, the smallest positive integer a double cannot hold. Reading it through
        // a double would give 9007199254740992.
        QTest::newRow("large integer") << QByteArray(R"({"version":9007199254740993})") << qint64(9007199254740993);
        // A number written as 3.0 parses as floating point and is refused even though its value is
        // whole.
        QTest::newRow("float with no fraction") << QByteArray(R"({"version":3.0})") << qint64(-1);
        QTest::newRow("text") << QByteArray(R"({"version":"3"})") << qint64(-1);
        QTest::newRow("null") << QByteArray(R"({"version":null})") << qint64(-1);
        QTest::newRow("missing") << QByteArray(R"({"id":"c1"})") << qint64(-1);
        QTest::newRow("beyond 64 bits") << QByteArray(R"({"version":18446744073709551615})") << qint64(-1);
        QTest::newRow("not an object") << QByteArray("[3]") << qint64(-1);
    }

    void versionOfAcceptsOnlyIntegers()
    {
        QFETCH(QByteArray, resource);
        QFETCH(qint64, version);
        // Stays at -1 when versionOf throws, so -1 in a row stands for a refusal.
        qint64 read = -1;
        try {
            read = versionOf(json::parse(resource));
        } catch (const JsonShapeError&) {
        }
        QCOMPARE(read, version);
    }
};

CORVADI_TEST(ContentWireTest)
#include "content_wire_test.moc"
