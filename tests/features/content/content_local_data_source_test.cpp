/*
 * Runs the content data source against a new planning database in each test and compares what it
 * reads back with what was written. The tests insert a sample item of user A with its project
 * first, then add publications or a source through write callbacks and look at them through read
 * callbacks. User B stands for a stranger whose reads find nothing and whose updates and deletes
 * report false. Refused writes are told apart by kind: a foreign owner yields false or an empty
 * result, a broken uniqueness rule throws.
 */
#include "core/database/sql_connection.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/sync/cloud_fixture.h"
#include "support/test_runner.h"

#include <QTest>

#include <SQLiteCpp/Exception.h>

namespace {

// At namespace scope, so the lambdas below can use it without capturing it.
const DriftContentDataSource contents;

const QString userA = PlanningDatabase::userA;
const QString userB = PlanningDatabase::userB;
const QString contentId = uuid(10);

// A database where user A has the sample item's project and the item itself.
void insertSampleItem(const PlanningDatabase& db)
{
    db.write([](SqlConnection& sql) {
        // The sample item names this project as its own, so the project goes in first.
        DriftProjectDataSource().insert(sql, sampleProject(uuid(901)));
        contents.insert(sql, sampleContent(contentId));
    });
}

// Every publication and source row, for checking that a refused write left them alone.
QStringList childRows(const PlanningDatabase& db)
{
    // Publication rows come before source rows and each group is sorted by id, so the result does
    // not depend on the order of insertion.
    return db.rows("SELECT id, content_id, user_id FROM platform_publications ORDER BY id")
           + db.rows("SELECT id, content_id, user_id FROM content_sources ORDER BY id");
}

} // namespace

// The content tables as the sync engine reaches them: items, their publications and their origin
// records, each scoped by the owner's user id.
class ContentLocalDataSourceTest : public QObject {
    Q_OBJECT

private slots:
    void anItemKeepsEveryField()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        const auto item = db.read([](SqlConnection& sql) { return contents.readByIdForUser(sql, contentId, userA); });
        // Both sides go through textOf, so a field that textOf leaves out would not be checked
        // here.
        QCOMPARE(textOf(item.value()), textOf(sampleContent(contentId)));
        // A foreign owner gets an empty result for an id that exists, the same as for a missing
        // one.
        QVERIFY(!db.read([](SqlConnection& sql) { return contents.readByIdForUser(sql, contentId, userB); }));
    }

    void anUpdateRewritesAllButIdOwnerAndCreationTime()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        ContentItem changed = sampleContent(contentId);
        // The optional fields are cleared rather than changed, which shows that an update writes
        // the absence too instead of keeping the old value.
        changed.projectId.reset();
        changed.title = QStringLiteral("Kyoto, again");
        changed.subtitle.reset();
        changed.stage = ContentStage::published;
        changed.platform = ContentPlatform::xiaohongshu;
        changed.topics = {};
        changed.plannedRecordDate.reset();
        changed.publishedAt.reset();
        // A creation time that differs from the stored one, to show that the update ignores it.
        changed.createdAt = sampleInstant(999);
        changed.updatedAt = sampleInstant(3600);
        // The pair holds the owner's result, then the stranger's: the owner's update finds its
        // row, the stranger's finds none.
        QCOMPARE(ownerThenStrangerUpdates(db, changed,
                                          [](SqlConnection& sql, const ContentItem& item) {
                                              return contents.updateForUser(sql, item);
                                          }),
                 std::pair(true, false));
        ContentItem expected = changed;
        // Of the changed values this is the one that must come back as it was first stored.
        expected.createdAt = sampleContent(contentId).createdAt;
        QCOMPARE(textOf(db.read([](SqlConnection& sql) { return contents.readByIdForUser(sql, contentId, userA); })
                            .value()),
                 textOf(expected));
    }

    void publicationsAreKeptPerItemAndOwner()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        PlatformPublication later = samplePublication(uuid(12), contentId, ContentPlatform::douyin);
        // Created after the other publication but inserted before it, so the order expected below
        // cannot come from insertion.
        later.createdAt = sampleInstant(10);
        const PlatformPublication earlier = samplePublication(uuid(11), contentId, ContentPlatform::bilibili);
        db.write([&](SqlConnection& sql) {
            contents.insertPublication(sql, later);
            contents.insertPublication(sql, earlier);
        });

        // The same item is read for both owners, so the empty third result is due to the user id
        // alone.
        const auto [forItem, byId, theirs] = db.read([](SqlConnection& sql) {
            return std::tuple{contents.readForContent(sql, contentId, userA),
                              contents.readPublicationByIdForUser(sql, uuid(12), userA),
                              contents.readForContent(sql, contentId, userB)};
        });
        QCOMPARE(forItem, (QList<PlatformPublication>{earlier, later}));
        QCOMPARE(byId, std::optional(later));
        QVERIFY(theirs.isEmpty());

        // An update never moves a publication or changes its creation time.
        PlatformPublication changed = later;
        // No item has this id. The update still succeeds because the value is not written, as the
        // expected publication below shows.
        changed.contentId = QStringLiteral("elsewhere");
        changed.createdAt = sampleInstant(500);
        changed.publicationStatus = PublicationStatus::cancelled;
        changed.actualPublishTime.reset();
        changed.originalUrl.reset();
        QCOMPARE(ownerThenStrangerUpdates(db, changed,
                                          [](SqlConnection& sql, const PlatformPublication& publication) {
                                              return contents.updatePublicationForUser(sql, publication);
                                          }),
                 std::pair(true, false));
        // Starts from the changed publication and puts back the two kept fields; the cancelled
        // status and the two cleared values have to be stored.
        PlatformPublication expected = changed;
        expected.contentId = contentId;
        expected.createdAt = later.createdAt;
        QCOMPARE(db.read([](SqlConnection& sql) { return contents.readPublicationByIdForUser(sql, uuid(12), userA); }),
                 std::optional(expected));

        // The stranger's delete comes first, while the row still exists. The owner's first delete
        // removes it, and the repeat finds nothing and reports false rather than failing.
        const QList<bool> deletes = db.write([](SqlConnection& sql) {
            return QList<bool>{contents.deletePublicationForUser(sql, uuid(12), userB),
                               contents.deletePublicationForUser(sql, uuid(12), userA),
                               contents.deletePublicationForUser(sql, uuid(12), userA)};
        });
        QCOMPARE(deletes, (QList<bool>{false, true, false}));
    }

    void aSecondPublicationOfOnePlatformIsRefused()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        db.write([](SqlConnection& sql) {
            contents.insertPublication(sql, samplePublication(uuid(11), contentId, ContentPlatform::douyin));
        });
        // The second row has an id of its own, so the clash is over the item and platform pair,
        // not over the primary key.
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, db.write([](SqlConnection& sql) {
            contents.insertPublication(sql, samplePublication(uuid(12), contentId, ContentPlatform::douyin));
        }));
        // No source was inserted, so the one row left is the first publication.
        QCOMPARE(childRows(db).size(), 1);
    }

    void anItemHasOneSource()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        const ContentSource source = sampleSource(uuid(13), contentId);
        // Another id for the same item, so what is refused is a second source, not a repeated id.
        // The two cleared fields do not matter to that.
        ContentSource bare = sampleSource(uuid(14), contentId);
        bare.sourceName.reset();
        bare.sourceRequestId.reset();
        db.write([&](SqlConnection& sql) { contents.insertSource(sql, source); });

        QCOMPARE(db.read([](SqlConnection& sql) { return contents.readSourceForContent(sql, contentId, userA); }),
                 std::optional(source));
        QVERIFY(!db.read([](SqlConnection& sql) { return contents.readSourceForContent(sql, contentId, userB); }));
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception,
                                 db.write([&](SqlConnection& sql) { contents.insertSource(sql, bare); }));
        // Written past the data source and without a condition, as the table holds one row. The
        // read maps this text to manual instead of failing.
        db.execute(QStringLiteral("UPDATE content_sources SET source_type = 'OSTREL_AI'"));
        QCOMPARE(db.read([](SqlConnection& sql) { return contents.readSourceForContent(sql, contentId, userA); })
                     ->sourceType,
                 ContentSourceType::manual);
    }

    void deletingAnItemTakesItsPublicationsAndSource()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        db.write([](SqlConnection& sql) {
            contents.insertPublication(sql, samplePublication(uuid(11), contentId, ContentPlatform::douyin));
            contents.insertSource(sql, sampleSource(uuid(13), contentId));
        });
        // The results are the stranger's delete, the owner's, and the owner's repeat. Only the
        // second removes the item.
        QCOMPARE(strangerThenOwnerTwiceDeletes(db, contents, contentId), (QList<bool>{false, true, false}));
        // Nothing deleted the child rows by themselves, so they have to go along with the item.
        QVERIFY(childRows(db).isEmpty());
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class.
CORVADI_TEST(ContentLocalDataSourceTest)
#include "content_local_data_source_test.moc"
