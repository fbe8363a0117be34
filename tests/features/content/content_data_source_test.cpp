/*
 * Runs DriftContentDataSource against a PlanningDatabase and checks how content items and their
 * sources are stored and read back. Callbacks given to write and read receive the connection and
 * hand their result back to the test. Raw SQL plants stored values such as unknown stage names or
 * damaged topics, and reads raw columns, so writing and reading are checked apart from each other.
 * Lookups take a user id, and rows of another user must look the same as missing ones.
 */
#include "../planning/planning_fixture.h"
#include "core/database/sql_connection.h"
#include "features/content/service/drift_content_data_source.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

const DriftContentDataSource contents;

const QString userA = PlanningDatabase::userA;
const QString userB = PlanningDatabase::userB;

// Every item belongs to userA and has equal creation and change times. Fields not set here keep
// the defaults of ContentItem.
ContentItem itemWith(const QString& id, QStringList topics = {})
{
    ContentItem item;
    item.id = id;
    item.userId = userA;
    item.title = QStringLiteral("Episode");
    item.topics = std::move(topics);
    item.createdAt = utc(QDate(2025, 2, 1));
    item.updatedAt = item.createdAt;
    return item;
}

// The fingerprint is built from the id, so "s1" gets "f-s1" and no two sources of a test share
// one. Designated initialisers must follow the declaration order of ContentSource.
ContentSource sourceWith(const QString& id, const QString& contentId, std::optional<QString> requestId)
{
    return ContentSource{.id = id,
                         .userId = userA,
                         .contentId = contentId,
                         .sourceType = ContentSourceType::paste,
                         .sourceName = std::nullopt,
                         .sourceAgent = std::nullopt,
                         .originalUrl = std::nullopt,
                         .rawSourceText = std::nullopt,
                         .sourceRequestId = std::move(requestId),
                         .draftFingerprint = QStringLiteral("f-") + id,
                         .createdAt = utc(QDate(2025, 2, 1))};
}

} // namespace

// Content rows as the repository and the sync engine reach them; the origin records and
// publications are also covered, from the sync engine's side, by the cloud forms' tests.
class ContentDataSourceTest : public QObject {
    Q_OBJECT

private slots:
    void anItemIsReadWithEveryFieldAndNoPublications()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) { insertContent(sql, QStringLiteral("content-1"), userA); });
        // The three times are Unix seconds: 1740787200 is midnight UTC on 1 March 2025, 1741000000
        // is 11:06:40 on 3 March and 1741100000 is 14:53:20 on 4 March. The number 7 among the
        // topics is there to be dropped.
        db.execute(QStringLiteral(
            "UPDATE content_items SET subtitle = 'Part 1', description = 'Why we go', content_type = 'long_video', "
            "stage = 'awaiting_publish', platform = 'wechat_channels', hook = 'Guess where', script = 'Line one', "
            "visual_plan = 'Drone', cover_title = 'Go', cover_subtitle = 'Now', "
            "topics_json = '[\"travel\", 7, \"旅行\"]', notes = 'Check music', planned_record_date = 1740787200, "
            "planned_publish_at = 1741000000, published_at = 1741100000"));

        const auto item = db.read([](SqlConnection& sql) {
            return contents.readByIdForUser(sql, QStringLiteral("content-1"), userA);
        });

        // One text of the whole item lets a single comparison cover all these fields. The two
        // planned times come back as bare days, so 11:06:40 is gone, while the publish time keeps
        // its time of day.
        QCOMPARE(textOf(item.value()),
                 QStringLiteral("content-1|user-a|<none>|Episode content-1|Part 1|Why we go|long_video|"
                                "awaiting_publish|wechat_channels|Guess where|Line one|Drone|Go|Now|[travel,旅行]|"
                                "2025-03-01|2025-03-03|2025-03-04T14:53:20.000Z|Check music|"
                                "2025-02-01T00:00:00.000Z|2025-02-01T00:00:00.000Z|publications=0"));
    }

    void unknownStoredStringsAndForeignRowsAreHandled()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) {
            insertContent(sql, QStringLiteral("content-1"), userA);
            insertContent(sql, QStringLiteral("theirs"), PlanningDatabase::userB);
        });
        // Without a WHERE clause this changes both rows. None of the strings is one the reader
        // knows, and the topics are not JSON.
        db.execute(QStringLiteral("UPDATE content_items SET content_type = 'reel', stage = 'Published', "
                                  "platform = 'youtube', topics_json = 'travel'"));

        // Both lookups use userA, so the second asks for a row that exists but belongs to userB.
        const auto [item, theirs] = db.read([](SqlConnection& sql) {
            return std::pair{contents.readByIdForUser(sql, QStringLiteral("content-1"), userA).value(),
                             contents.readByIdForUser(sql, QStringLiteral("theirs"), userA)};
        });

        // An unknown string falls back to a default value instead of failing the read, so one odd
        // row cannot block the item.
        QCOMPARE(item.contentType, ContentType::shortVideo);
        // 'Published' with a capital letter is not taken for the published stage: the match is
        // case sensitive and the item falls back to idea.
        QCOMPARE(item.stage, ContentStage::idea);
        QCOMPARE(item.platform, ContentPlatform::douyin);
        QVERIFY(item.topics.isEmpty());
        // A foreign row gives an empty optional, not an error.
        QVERIFY(!theirs);
    }

    void topicsAreWrittenCompactAndReadTolerantly_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("topics");
        // The number and the null are left out, not turned into text, and the strings keep their
        // order: a, then b.
        QTest::newRow("strings among other values") << R"(["a", 1, "b", null])" << QStringList{"a", "b"};
        QTest::newRow("an object") << R"({"a": "b"})" << QStringList();
        QTest::newRow("not JSON") << "a, b" << QStringList();
        QTest::newRow("empty array") << "[]" << QStringList();
    }

    void topicsAreWrittenCompactAndReadTolerantly()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, topics);
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) {
            contents.insert(sql, itemWith(QStringLiteral("written"), {QStringLiteral("旅行"), QStringLiteral("a \"b\"")}));
            contents.insert(sql, itemWith(QStringLiteral("none")));
            // This row starts out valid; its topics are overwritten with the stored text of the
            // table row further down.
            contents.insert(sql, itemWith(QStringLiteral("damaged")));
        });
        // Descending ids put 'written' before 'none'. The expected text has no space after the
        // comma, keeps the Chinese characters unescaped and escapes the inner quotes; an item
        // without topics is stored as an empty array, not as NULL.
        QCOMPARE(db.rows("SELECT topics_json FROM content_items WHERE id IN ('written', 'none') ORDER BY id DESC"),
                 (QStringList{QStringLiteral("[\"旅行\",\"a \\\"b\\\"\"]"), "[]"}));

        // The text goes straight into a quoted SQL literal, so a new table row must not contain a
        // single quote.
        db.execute(QStringLiteral("UPDATE content_items SET topics_json = '%1' WHERE id = 'damaged'").arg(stored));
        QCOMPARE(db.read([](SqlConnection& sql) {
                       return contents.readByIdForUser(sql, QStringLiteral("damaged"), userA)->topics;
                   }),
                 topics);
    }

    // Calendar days are stored as their UTC midnight and read back as the same day in every time
    // zone, so saving an item again never moves them.
    void plannedDaysKeepTheirDay()
    {
        const PlanningDatabase db;
        ContentItem item = itemWith(QStringLiteral("days"));
        item.plannedRecordDate = QDate(2025, 3, 9);
        item.plannedPublishAt = QDate(2025, 3, 10);
        db.write([&](SqlConnection& sql) { contents.insert(sql, item); });
        // 1741478400 is midnight UTC on 9 March 2025, and 1741564800 is one day (86400 seconds)
        // later. A local midnight would differ by the zone's offset.
        QCOMPARE(db.rows("SELECT planned_record_date, planned_publish_at FROM content_items"),
                 QStringList{"1741478400|1741564800"});

        // Each round returns the item as it was read before the update, so the second round is the
        // one that sees what the first save wrote. A shift by the zone's offset would show there.
        for (int save = 0; save < 2; ++save) {
            item = db.write([](SqlConnection& sql) {
                ContentItem stored = contents.readByIdForUser(sql, QStringLiteral("days"), userA).value();
                contents.updateForUser(sql, stored);
                return stored;
            });
            QCOMPARE(item.plannedRecordDate, std::optional(QDate(2025, 3, 9)));
            QCOMPARE(item.plannedPublishAt, std::optional(QDate(2025, 3, 10)));
        }

        // A time of day stored by an older version still falls on its UTC day.
        db.execute(QStringLiteral("UPDATE content_items SET planned_record_date = 1741478400 + 23 * 3600"));
        // 23 hours after midnight is 1741561200, 23:00 UTC on 9 March. One hour further east it is
        // already 10 March, so the day must be taken in UTC.
        QCOMPARE(db.read([](SqlConnection& sql) {
                       return contents.readByIdForUser(sql, QStringLiteral("days"), userA)->plannedRecordDate;
                   }),
                 std::optional(QDate(2025, 3, 9)));
    }

    void aSourceIsFoundByItsRequestIdForItsOwnerOnly()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) {
            for (const char* id : {"c1", "c2", "c3"}) {
                contents.insert(sql, itemWith(QLatin1String(id)));
            }
            // This is the one source with a request id; the lookups below can find no other.
            contents.insertSource(sql, sourceWith(QStringLiteral("s1"), QStringLiteral("c1"), QStringLiteral("paste-1")));
            // Sources without a request id may be many.
            contents.insertSource(sql, sourceWith(QStringLiteral("s2"), QStringLiteral("c2"), std::nullopt));
            contents.insertSource(sql, sourceWith(QStringLiteral("s3"), QStringLiteral("c3"), std::nullopt));
        });
        // Three lookups in turn: the owner with the right request id, another user with the same
        // id, and the owner with an id that was not stored.
        const auto found = db.read([](SqlConnection& sql) {
            return QList<std::optional<ContentSource>>{
                contents.readByRequestIdForUser(sql, QStringLiteral("paste-1"), userA),
                contents.readByRequestIdForUser(sql, QStringLiteral("paste-1"), userB),
                contents.readByRequestIdForUser(sql, QStringLiteral("paste-2"), userA)};
        });
        // The content id tells which source was found, since each of the three sources belongs to
        // a different item.
        QCOMPARE(found[0].value().contentId, QStringLiteral("c1"));
        QVERIFY(!found[1]);
        QVERIFY(!found[2]);
    }
};

CORVADI_TEST(ContentDataSourceTest)
#include "content_data_source_test.moc"
