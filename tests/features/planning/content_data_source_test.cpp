/*
 * Checks how one content item is read back from a database: rows are seeded through the fixture,
 * reshaped with raw SQL, then read on behalf of a user and compared. The first test pins a fully
 * filled row as one line of text; the second pins the fallbacks for stored strings the reader does
 * not know, and that another user's row is not returned. Each test builds its own database, so no
 * rows carry over.
 */
#include "core/database/sql_connection.h"
#include "features/content/service/drift_content_data_source.h"
#include "planning_fixture.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

const DriftContentDataSource contents;

const QString userA = PlanningDatabase::userA;

} // namespace

// The content item reader the task repository links through.
class ContentDataSourceTest : public QObject {
    Q_OBJECT

private slots:
    void anItemIsReadWithEveryFieldAndNoPublications()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) { insertContent(sql, QStringLiteral("content-1"), userA); });
        // Columns get distinct values so that two swapped ones show in the comparison. The 7 among
        // the topics is no string and must be dropped on reading.
        db.execute(QStringLiteral(
            "UPDATE content_items SET subtitle = 'Part 1', description = 'Why we go', content_type = 'long_video', "
            "stage = 'awaiting_publish', platform = 'wechat_channels', hook = 'Guess where', script = 'Line one', "
            "visual_plan = 'Drone', cover_title = 'Go', cover_subtitle = 'Now', "
            "topics_json = '[\"travel\", 7, \"旅行\"]', notes = 'Check music', planned_record_date = 1740787200, "
            "planned_publish_at = 1741000000, published_at = 1741100000"));

        const auto item = db.read([](SqlConnection& sql) {
            return contents.readByIdForUser(sql, QStringLiteral("content-1"), userA);
        });

        QCOMPARE(textOf(item.value()),
                 QStringLiteral("content-1|user-a|<none>|Episode content-1|Part 1|Why we go|long_video|"
                                "awaiting_publish|wechat_channels|Guess where|Line one|Drone|Go|Now|[travel,旅行]|"
                                "2025-03-01|2025-03-03T11:06:40.000Z|2025-03-04T14:53:20.000Z|Check music|"
                                "2025-02-01T00:00:00.000Z|2025-02-01T00:00:00.000Z|publications=0"));
    }

    void unknownStoredStringsAndForeignRowsAreHandled()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) {
            insertContent(sql, QStringLiteral("content-1"), userA);
            insertContent(sql, QStringLiteral("theirs"), PlanningDatabase::userB);
        });
        // Without a WHERE clause this changes both users' rows. The topics value is plain text,
        // not JSON.
        db.execute(QStringLiteral("UPDATE content_items SET content_type = 'reel', stage = 'Published', "
                                  "platform = 'youtube', topics_json = 'travel'"));

        const auto [item, theirs] = db.read([](SqlConnection& sql) {
            return std::pair{contents.readByIdForUser(sql, QStringLiteral("content-1"), userA).value(),
                             contents.readByIdForUser(sql, QStringLiteral("theirs"), userA)};
        });

        QCOMPARE(item.contentType, ContentType::shortVideo);
        QCOMPARE(item.stage, ContentStage::idea);
        // The row was seeded as bilibili and then set to youtube, so douyin can only come from the
        // reader's fallback.
        QCOMPARE(item.platform, ContentPlatform::douyin);
        QVERIFY(item.topics.isEmpty());
        QVERIFY(!theirs);
    }
};

CORVADI_TEST(ContentDataSourceTest)
#include "content_data_source_test.moc"
