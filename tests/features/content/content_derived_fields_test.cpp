/*
 * Checks two rules that rewrite fields of a content item from its stored publications: one sets
 * the primary platform, the other the publish time. A test stores an item with publications
 * through insertItem, then calls synchronize inside a write callback with an explicit time. The
 * change time of the item shows whether a run wrote anything, which is how the tests tell an
 * update from a run that left the row alone.
 */
#include "../planning/planning_fixture.h"
#include "core/database/sql_connection.h"
#include "core/utils/errors.h"
#include "features/content/service/content_actual_publish_date_service.h"
#include "features/content/service/content_platform_mirror_service.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

const DriftContentDataSource contents;
const QString userA = PlanningDatabase::userA;
const QString itemId = QStringLiteral("item");
// The rules get the time as an argument, so an updatedAt equal to this value proves that the run
// at this time wrote the row.
const Instant now = utc(QDate(2025, 4, 1), QTime(9, 0));

// The item (primary platform douyin, no publish time) with one publication per pair of platform and
// actual publish time.
void insertItem(const PlanningDatabase& db, const QList<std::pair<ContentPlatform, std::optional<Instant>>>& published)
{
    db.write([&](SqlConnection& sql) {
        insertContent(sql, itemId, userA);
        // The update needs no WHERE clause because the item is the only content row inserted here.
        sql.execute("UPDATE content_items SET platform = 'douyin'");
        int number = 0;
        for (const auto& [platform, actual] : published) {
            // Ids count from p1. The second publication is stored as cancelled and the others as
            // published, so the order of the pairs passed in decides which one is cancelled.
            ++number;
            contents.insertPublication(
                sql, PlatformPublication{.id = QStringLiteral("p%1").arg(number),
                                         .userId = userA,
                                         .contentId = itemId,
                                         .platform = platform,
                                         .publicationStatus = number == 2 ? PublicationStatus::cancelled
                                                                          : PublicationStatus::published,
                                         .plannedPublishTime = std::nullopt,
                                         .actualPublishTime = actual,
                                         .originalUrl = std::nullopt,
                                         .platformPostId = std::nullopt,
                                         .createdAt = utc(QDate(2025, 2, 1)),
                                         .updatedAt = utc(QDate(2025, 2, 1))});
        }
    });
}

// Runs `rule` twice: the item after each run.
template <typename Rule>
std::pair<ContentItem, ContentItem> runTwice(const PlanningDatabase& db, const Rule& rule)
{
    return db.write([&](SqlConnection& sql) {
        // The second run gets a time one hour later. If it wrote the row again, its updatedAt
        // would be 10:00 instead of 9:00.
        const ContentItem first = rule.synchronize(sql, itemId, userA, now);
        return std::pair{first, rule.synchronize(sql, itemId, userA, now + std::chrono::hours(1))};
    });
}

} // namespace

// The primary platform and the publish time follow the stored publications.
class ContentDerivedFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void primaryPlatformIsTheFirstInCanonicalOrder()
    {
        const PlanningDatabase db;
        // The item starts as douyin, which has no publication here. Xiaohongshu must win although
        // it is inserted second and is cancelled, so neither insertion order nor status decides.
        insertItem(db, {{ContentPlatform::bilibili, std::nullopt}, {ContentPlatform::xiaohongshu, std::nullopt}});
        const auto [first, second] = runTwice(db, ContentPlatformMirrorService());
        QCOMPARE(first.platform, ContentPlatform::xiaohongshu);
        // Written once, then left alone.
        QCOMPARE(first.updatedAt, now);
        // The second run had 10:00 as its time, so 9:00 here means that it found nothing to
        // change.
        QCOMPARE(second.updatedAt, now);
    }

    void publishTimeIsTheEarliestWhateverTheStatus()
    {
        const PlanningDatabase db;
        const Instant later = utc(QDate(2024, 5, 2), QTime(10, 0));
        const Instant earlier = utc(QDate(2024, 5, 1), QTime(23, 0));
        // The earliest time, 23:00 on 1 May, sits in the second and therefore cancelled
        // publication. The third has no time and must not count as the earliest.
        insertItem(db, {{ContentPlatform::douyin, later}, {ContentPlatform::bilibili, earlier},
                        {ContentPlatform::xiaohongshu, std::nullopt}});
        const auto [first, second] = runTwice(db, ContentActualPublishDateService());
        QCOMPARE(first.publishedAt, std::optional(earlier));
        QCOMPARE(second.updatedAt, now);

        // Clearing the last actual time clears the publish time and moves the change time.
        db.execute(QStringLiteral("UPDATE platform_publications SET actual_publish_time = NULL"));
        // Two hours on differs from both earlier runs, so the change time can only come from the
        // clearing run.
        const Instant clearedAt = now + std::chrono::hours(2);
        const ContentItem cleared = db.write([clearedAt](SqlConnection& sql) {
            ContentActualPublishDateService().synchronize(sql, itemId, userA, clearedAt);
            // The item is read back from the table instead of taken from synchronize, so the
            // stored row itself is checked.
            return contents.readByIdForUser(sql, itemId, userA).value();
        });
        QVERIFY(!cleared.publishedAt);
        QCOMPARE(cleared.updatedAt, clearedAt);
    }

    void bothRulesNeedTheUsersItemAndThePrimaryPlatformAPublication()
    {
        const PlanningDatabase db;
        insertItem(db, {});
        // Gives the message of the StateError, or "<nothing thrown>" when the rule succeeds. The
        // rule is a generic parameter because the two services are different types.
        const auto failure = [&db](auto rule, const QString& user) {
            return messageOf<StateError>(
                [&] { db.write([&](SqlConnection& sql) { rule.synchronize(sql, itemId, user, now); }); });
        };
        QCOMPARE(failure(ContentPlatformMirrorService(), userA),
                 QStringLiteral("Content must keep at least one platform publication."));
        // The item has no publications either, yet the message is about the missing item:
        // ownership is checked before the publications.
        QCOMPARE(failure(ContentPlatformMirrorService(), PlanningDatabase::userB),
                 QStringLiteral("Content item does not exist for this user."));
        QCOMPARE(failure(ContentActualPublishDateService(), PlanningDatabase::userB),
                 QStringLiteral("Content item does not exist for this user."));
        // An item without publications is valid for this rule; it merely has no publish time.
        QCOMPARE(failure(ContentActualPublishDateService(), userA), QStringLiteral("<nothing thrown>"));
    }
};

CORVADI_TEST(ContentDerivedFieldsTest)
#include "content_derived_fields_test.moc"
