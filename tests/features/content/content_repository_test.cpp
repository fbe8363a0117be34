/*
 * Runs a content repository against a fixture database and checks both what it returns and what it
 * leaves behind: table rows, outbox entries, sync records and announced data kinds. ReadWorld
 * writes rows directly through the data sources and serves the read test, while the other tests
 * make their data through ContentFixture. Several tests mark an item as pushed before changing it,
 * because the change is recorded differently while the item's create is still waiting. Refusals
 * are compared as text made of the failure's kind, an argument name where there is one, and the
 * message. The data-driven refusal test stores its operations as Attempt functions and runs each
 * one against a fresh world.
 */
#include "../planning/planning_fixture.h"
#include "content_fixture.h"
#include "core/database/sql_connection.h"
#include "core/id/uuid_v7.h"
#include "core/view_model/data_changes.h"
#include "features/content/model/content_data_kinds.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/tasks/model/task_data_kind.h"
#include "support/test_runner.h"

#include <QTest>

#include <SQLiteCpp/Exception.h>

#include <functional>
#include <string>

namespace {

// The part before the first bar is the kind of failure that failureOf reports; "argument" failures
// carry the argument's name between two bars, and "state" failures go straight to the message.
const QString noUser = QStringLiteral("state|A current user is required for business data access.");
const QString projectMissing = QStringLiteral("state|Project does not exist for this user.");
const QString itemMissing = QStringLiteral("state|Content item does not exist for this user.");
const QString itemGone = QStringLiteral("state|Content item no longer exists.");
const QString tasksElsewhere =
    QStringLiteral("state|Move or detach linked tasks before changing the Content project.");

// One hour before midnight UTC, which is already 2 May in zones further east. In the stored rows
// it appears as 1714604400 seconds.
const Instant publishedTime = utc(QDate(2024, 5, 1), QTime(23, 0));

// Fills the last two digits of a fixed version 7 UUID, so the suffix must be exactly two
// hexadecimal characters: "c1" gives an id ending in 0000000000c1. Ids of this form go through the
// cloud path on delete, unlike "legacy-1".
QString cloudId(const QString& suffix)
{
    return QStringLiteral("0195e4c2-1b0a-7000-8000-0000000000") + suffix;
}

// Two users, a project each; the signed-in user's project holds three items (one of them pending
// deletion) and one more item has no project; one item has two visible publications and a hidden
// one.
struct ReadWorld : SyncFixture {
    const QString project = QStringLiteral("project-mine");
    const QString theirProject = QStringLiteral("project-theirs");

    // Items share one creation day and differ in updatedDay, a day of February 2025, so the order
    // that the read test expects between them can't come from the creation time.
    static ContentItem item(const QString& id, const QString& userId, std::optional<QString> projectId,
                            int updatedDay)
    {
        ContentItem value;
        value.id = id;
        value.userId = userId;
        value.projectId = std::move(projectId);
        value.title = QStringLiteral("Episode ") + id;
        value.createdAt = utc(QDate(2025, 2, 1));
        value.updatedAt = utc(QDate(2025, 2, updatedDay));
        return value;
    }

    // Belongs to the signed-in user in each case. createdDay is what sets the order in which an
    // item's publications are expected back.
    static PlatformPublication publication(const QString& id, const QString& contentId, ContentPlatform platform,
                                           int createdDay)
    {
        PlatformPublication value;
        value.id = id;
        value.userId = SyncFixture::userId;
        value.contentId = contentId;
        value.platform = platform;
        value.createdAt = utc(QDate(2025, 2, createdDay));
        value.updatedAt = value.createdAt;
        return value;
    }

    ReadWorld()
    {
        // The rows go in through the data sources, past the repository under test. Users come
        // first, then projects, then items, then publications, so that each row's owner or parent
        // exists before it is referred to.
        writeNow(*database, [this](SqlConnection& sql) {
            const DriftProjectDataSource projects;
            const DriftContentDataSource contents;
            insertUser(sql, userId);
            insertUser(sql, otherUserId);
            projects.insert(sql, sampleProject(project, userId));
            projects.insert(sql, sampleProject(theirProject, otherUserId));
            contents.insert(sql, item(cloudId("c1"), userId, project, 2));
            contents.insert(sql, item(cloudId("c2"), userId, project, 5));
            // Has the latest update of the project's items, day 9, so it would head the list if
            // its pending delete did not hide it.
            contents.insert(sql, item(cloudId("c3"), userId, project, 9));
            contents.insert(sql, item(cloudId("c4"), userId, std::nullopt, 3));
            contents.insert(sql, item(cloudId("c5"), otherUserId, theirProject, 4));
            // Inserted before d2 but created a day later, so insertion order and creation order
            // disagree and the expected "d2, b2" proves the second.
            contents.insertPublication(sql, publication(cloudId("b2"), cloudId("c2"), ContentPlatform::bilibili, 3));
            contents.insertPublication(sql, publication(cloudId("d2"), cloudId("c2"), ContentPlatform::douyin, 2));
            // The earliest created of the three, so it would come first if its pending delete were
            // ignored.
            contents.insertPublication(sql, publication(cloudId("a2"), cloudId("c2"), ContentPlatform::xiaohongshu, 1));
        });
        (void)mark(SyncOperation::remove, cloudId("c3"), SyncResourceType::content);
        (void)mark(SyncOperation::remove, cloudId("a2"), SyncResourceType::platformPublication);
        // Signing in comes after the rows and marks are in place; the reads that follow need a
        // current user.
        signIn();
    }

    // Built from members of the base class, which exist by the time this initialiser runs. It
    // shares their session, so the sign-in in the constructor body counts for it too.
    SessionContentRepository repository{PlanningCollaborators{session, *database, *coordinator, changes, *clock}};
};

// Flattens items and their publications into one list of two-character suffixes, publications
// indented by two spaces under their item. One comparison then covers membership, nesting and
// order: an item c2 with d2 and b2 becomes "c2", "  d2", "  b2".
QStringList idsOf(const QList<ContentItem>& items)
{
    QStringList ids;
    for (const ContentItem& item : items) {
        ids << item.id.right(2);
        for (const PlatformPublication& publication : item.publications) {
            ids << QStringLiteral("  ") + publication.id.right(2);
        }
    }
    return ids;
}

// What a test asks of the repository, given the fixture and the names of what it made.
using Attempt = std::function<void(ContentFixture&, const QHash<QString, QString>&)>;

// Projects "A" and "B", "their project" of another user, "item" in A (douyin) and a task of A
// linked to it.
QHash<QString, QString> makeWorld(ContentFixture& fixture)
{
    // The keys are the names that the refusal rows use to look up ids, so renaming one here means
    // renaming it there.
    QHash<QString, QString> ids;
    // The other user's project has to be made while that user is signed in. The plain signIn()
    // afterwards returns to the usual user, who owns the rest and runs the attempts.
    fixture.signIn(RepositoryFixture::localUserId);
    ids[QStringLiteral("their project")] = fixture.newProject().id;
    fixture.signIn();
    ids[QStringLiteral("A")] = fixture.newProject(QStringLiteral("A")).id;
    ids[QStringLiteral("B")] = fixture.newProject(QStringLiteral("B")).id;
    const ContentItem item = fixture.newItem({.title = QStringLiteral("Kyoto"), .projectId = ids[QStringLiteral("A")]});
    ids[QStringLiteral("item")] = item.id;
    // This linked task is what makes moving the item out of A fail; without it both "linked task"
    // rows would succeed.
    fixture.newTask(ids[QStringLiteral("A")], std::nullopt, item.id);
    return ids;
}

// Builds the input from what is stored now, so saving it unchanged asks for no change. The value()
// call throws if the item can't be read by the signed-in user.
ContentAssetInput storedAsset(ContentFixture& fixture, const QString& id)
{
    return assetOf(await(fixture.contents.getById(id)).value());
}

// A valid draft with one target platform. The request id decides whether a repeated call finds the
// earlier item; with no id each call makes a new one.
ContentDraft draftWith(std::optional<QString> requestId, std::optional<QString> projectId = std::nullopt)
{
    ContentDraft draft;
    draft.title = QStringLiteral("From a draft");
    draft.targetPlatforms = {ContentPlatform::douyin};
    draft.projectId = std::move(projectId);
    draft.origin.sourceType = ContentSourceType::paste;
    draft.origin.sourceRequestId = std::move(requestId);
    return draft;
}

// "douyin" is a planned input, "douyin:published" a published one with the actual publish time.
QList<PlatformPublicationInput> inputsFrom(const QStringList& wanted)
{
    // Splits at the colon and looks just at whether a second part exists, not at its text:
    // "douyin" gives one part and is planned, "douyin:published" gives two and takes
    // publishedTime.
    QList<PlatformPublicationInput> inputs;
    for (const QString& entry : wanted) {
        const QStringList parts = entry.split(u':');
        const bool published = parts.size() > 1;
        inputs << publicationInput(fromStorage<ContentPlatform>(parts[0]),
                                   published ? PublicationStatus::published : PublicationStatus::planned,
                                   published ? std::optional(publishedTime) : std::nullopt);
    }
    return inputs;
}

// Storage names keep the order of the list, so comparisons made with this also check the order of
// the platforms.
QStringList storageOf(const QList<ContentPlatform>& platforms)
{
    QStringList names;
    for (const ContentPlatform platform : platforms) {
        names << toStorage(platform);
    }
    return names;
}

} // namespace

// Lets an Attempt be stored in a test data column and fetched again. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace, and before the first use as a column
// type.
Q_DECLARE_METATYPE(Attempt)

class ContentRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void readsLeaveOutWhatWaitsForItsDelete()
    {
        // The lists come back with the latest update first: c2 (day 5), c4 (day 3), c1 (day 2).
        // The project's list leaves out c4, which has no project, and neither list holds c3 or the
        // other user's c5.
        ReadWorld world;
        QCOMPARE(idsOf(await(world.repository.getForProject(world.project))), (QStringList{"c2", "  d2", "  b2", "c1"}));
        QCOMPARE(idsOf(await(world.repository.getAll())), (QStringList{"c2", "  d2", "  b2", "c4", "c1"}));
        QCOMPARE(idsOf({await(world.repository.getById(cloudId("c2"))).value()}), (QStringList{"c2", "  d2", "  b2"}));
        // An item waiting for its delete, another user's item and an unknown id all read as an
        // empty result, so a caller can't tell them apart.
        QVERIFY(!await(world.repository.getById(cloudId("c3"))));
        QVERIFY(!await(world.repository.getById(cloudId("c5"))));
        QVERIFY(!await(world.repository.getById(QStringLiteral("unknown"))));
        // A project of another user is a failure rather than an empty list, unlike a single item
        // that can't be found.
        QCOMPARE(failureOf([&] { await(world.repository.getForProject(world.theirProject)); }), projectMissing);
    }

    void everyOperationNeedsAUser()
    {
        ContentFixture fixture;
        // Made while signed in, so the calls below name a real item and the missing user is the
        // reason they fail.
        const ContentItem item = fixture.newItem();
        fixture.signOut();
        const QString id = item.id;
        auto& contents = fixture.contents;
        // The project "p" does not exist, yet noUser is expected for it too: the user is checked
        // before the project is looked up. A new repository operation needs a line here to be
        // covered.
        const QList<std::function<void()>> operations{
            [&] { await(contents.getAll()); },
            [&] { await(contents.getById(id)); },
            [&] { await(contents.getForProject(QStringLiteral("p"))); },
            [&] { await(contents.create({.title = QStringLiteral("x")})); },
            [&] { await(contents.createFromDraft(draftWith(std::nullopt), QStringLiteral("f"))); },
            [&] { await(contents.updateAsset(id, assetOf(item))); },
            [&] { await(contents.setStage(id, ContentStage::editing)); },
            [&] { await(contents.remove(id)); },
        };
        for (const auto& operation : operations) {
            QCOMPARE(failureOf(operation), noUser);
        }
    }

    // The third field of a publication row is the planned time and the fourth the actual one, in
    // seconds: 1741478400 is 9 March 2025 at midnight UTC, 1714604400 is publishedTime.
    void createWritesPublicationsAnOriginAndOneRecord_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QStringList>("publications");
        QTest::addColumn<bool>("published");
        QTest::newRow("an idea") << int(ContentStage::idea)
                                 << QStringList{"douyin|planned|1741478400|NULL|NULL|NULL",
                                                "bilibili|planned|1741478400|NULL|NULL|NULL"}
                                 << false;
        QTest::newRow("published, with its time") << int(ContentStage::published)
                                                  << QStringList{"douyin|published|1741478400|1714604400|NULL|NULL",
                                                                 "bilibili|published|1741478400|1714604400|NULL|NULL"}
                                                  << true;
    }

    void createWritesPublicationsAnOriginAndOneRecord()
    {
        QFETCH(int, stage);
        QFETCH(QStringList, publications);
        QFETCH(bool, published);
        ContentFixture fixture;
        // The input is untidy on purpose of the checks below: padded title and notes, a
        // description of spaces, and douyin given both as the main platform and in the list.
        // Expected are trimmed texts, no description, and douyin once, ahead of bilibili.
        const ContentItem item = fixture.newItem(ContentCreateInput{
            .title = QStringLiteral("  Kyoto  "),
            .stage = ContentStage(stage),
            .platform = ContentPlatform::douyin,
            .platforms = {ContentPlatform::bilibili, ContentPlatform::douyin},
            .description = QStringLiteral("  "),
            .notes = QStringLiteral(" Bring a jacket "),
            .plannedPublishAt = QDate(2025, 3, 9),
            .publishedAt = published ? std::optional(publishedTime) : std::nullopt,
        });
        // The repository makes the id itself, and it is the same form of id that later lets a
        // delete be sent to the cloud.
        QVERIFY(isUuidV7(item.id));
        QCOMPARE(item.title, QStringLiteral("Kyoto"));
        QVERIFY(!item.description);
        QCOMPARE(item.notes, std::optional(QStringLiteral("Bring a jacket")));
        QCOMPARE(storageOf(platformsOf(item.publications)), (QStringList{"douyin", "bilibili"}));
        QCOMPARE(item.publishedAt, published ? std::optional(publishedTime) : std::nullopt);
        QCOMPARE(fixture.publicationRows(item.id), publications);
        // An item made by hand still gets an origin row. Its fingerprint contains the item's own
        // id, so two manual items never share one.
        QCOMPARE(fixture.rows("SELECT source_type, source_name, draft_fingerprint FROM content_sources"),
                 QStringList{QStringLiteral("manual|Ostrel|manual:") + item.id});
        // The item's create carries its publications to the cloud.
        QCOMPARE(fixture.outbox(), QStringList{QStringLiteral("content|%1|create|pending").arg(item.id)});
    }

    // Calendar days are kept as days: a planned day reads back as itself in every time zone, and
    // saving an item again never moves it.
    void plannedDaysKeepTheirDay()
    {
        // Each round saves what the previous one stored, so a conversion that lost part of a day
        // would add up over the three saves instead of passing unnoticed.
        ContentFixture fixture;
        const ContentItem item = fixture.newItem({.title = QStringLiteral("Kyoto"), .plannedPublishAt = QDate(2025, 3, 9)});
        QCOMPARE(item.publications.value(0).plannedPublishTime, std::optional(utc(QDate(2025, 3, 9))));
        ContentAssetInput asset = assetOf(item);
        asset.plannedRecordDate = QDate(2025, 3, 1);
        for (int save = 0; save < 3; ++save) {
            fixture.nextMoment();
            const ContentItem saved = await(fixture.contents.updateAsset(item.id, asset));
            QCOMPARE(saved.plannedRecordDate, std::optional(QDate(2025, 3, 1)));
            QCOMPARE(saved.plannedPublishAt, std::optional(QDate(2025, 3, 9)));
            asset = storedAsset(fixture, item.id);
        }
        // Both days are stored as midnight UTC in seconds: 1740787200 is 1 March 2025 and
        // 1741478400 is 9 March 2025. Storing local midnight would give other numbers outside UTC.
        QCOMPARE(fixture.rows("SELECT planned_record_date, planned_publish_at FROM content_items"),
                 QStringList{"1740787200|1741478400"});
    }

    void refusedChangesWriteNothing_data()
    {
        // Holds the whole operation as a function, because the fixture it works on does not exist
        // until the test itself runs.
        QTest::addColumn<Attempt>("attempt");
        QTest::addColumn<QString>("failure");
        // Saves the stored item with one change applied, so that change alone can cause the
        // refusal. The rows capture this helper by value: they run after this function has
        // returned, when a reference to it would dangle.
        const auto asset = [](const QHash<QString, QString>& ids, ContentFixture& fixture,
                              const std::function<void(ContentAssetInput&)>& change) {
            ContentAssetInput input = storedAsset(fixture, ids[QStringLiteral("item")]);
            change(input);
            await(fixture.contents.updateAsset(ids[QStringLiteral("item")], input));
        };
        QTest::newRow("create: blank title")
            << Attempt([](ContentFixture& f, const auto&) { await(f.contents.create({.title = QStringLiteral(" ")})); })
            << QStringLiteral("argument|title|Title cannot be empty");
        // Two things are wrong here, and the project failure is the one reported, which fixes the
        // order: the project is checked before the title.
        QTest::newRow("create: their project, blank title")
            << Attempt([](ContentFixture& f, const auto& ids) {
                   await(f.contents.create({.title = QStringLiteral(" "), .projectId = ids[QStringLiteral("their project")]}));
               })
            << projectMissing;
        QTest::newRow("draft: no target platform")
            << Attempt([](ContentFixture& f, const auto&) {
                   ContentDraft draft = draftWith(QStringLiteral("r1"));
                   draft.targetPlatforms.clear();
                   await(f.contents.createFromDraft(draft, QStringLiteral("f")));
               })
            << QStringLiteral("argument|draft.targetPlatforms|At least one target platform is required.");
        QTest::newRow("draft: their project")
            << Attempt([](ContentFixture& f, const auto& ids) {
                   await(f.contents.createFromDraft(draftWith(std::nullopt, ids[QStringLiteral("their project")]),
                                                    QStringLiteral("f")));
               })
            << projectMissing;
        // The input is the valid asset of an existing item; just the id is unknown.
        QTest::newRow("save: unknown item")
            << Attempt([](ContentFixture& f, const auto& ids) {
                   await(f.contents.updateAsset(QStringLiteral("unknown"), storedAsset(f, ids[QStringLiteral("item")])));
               })
            << itemMissing;
        QTest::newRow("save: their project")
            << Attempt([asset](ContentFixture& f, const auto& ids) {
                   asset(ids, f, [&](ContentAssetInput& input) { input.projectId = ids[QStringLiteral("their project")]; });
               })
            << projectMissing;
        // Moves the item from A to B while its task stays in A. An item and its linked tasks may
        // not end up in different projects.
        QTest::newRow("save: a linked task in the old project")
            << Attempt([asset](ContentFixture& f, const auto& ids) {
                   asset(ids, f, [&](ContentAssetInput& input) { input.projectId = ids[QStringLiteral("B")]; });
               })
            << tasksElsewhere;
        // Having no project counts as a different project too, as long as the linked task still
        // has one.
        QTest::newRow("save: out of the project with a linked task in it")
            << Attempt([asset](ContentFixture& f, const auto& ids) {
                   asset(ids, f, [](ContentAssetInput& input) { input.projectId.reset(); });
               })
            << tasksElsewhere;
        QTest::newRow("save: no platform")
            << Attempt([asset](ContentFixture& f, const auto& ids) {
                   asset(ids, f, [](ContentAssetInput& input) { input.publications.clear(); });
               })
            << QStringLiteral("argument|publications|At least one platform is required.");
        QTest::newRow("save: a platform twice")
            << Attempt([asset](ContentFixture& f, const auto& ids) {
                   asset(ids, f, [](ContentAssetInput& input) { input.publications = inputsFrom({"douyin", "douyin"}); });
               })
            << QStringLiteral("argument||Each platform can only be selected once.");
        // A line break alone counts as blank, so the title is trimmed of all white space before
        // the check, not just of spaces.
        QTest::newRow("save: blank title")
            << Attempt([asset](ContentFixture& f, const auto& ids) {
                   asset(ids, f, [](ContentAssetInput& input) { input.title = QStringLiteral("\n"); });
               })
            << QStringLiteral("argument|title|Title cannot be empty");
        QTest::newRow("stage: unknown item")
            << Attempt([](ContentFixture& f, const auto&) { await(f.contents.setStage(cloudId("99"), ContentStage::editing)); })
            << itemMissing;
        // A cloud id and a local id take different paths on delete; this row and the next show
        // that both end in the same failure when there is no such item.
        QTest::newRow("delete: unknown cloud item")
            << Attempt([](ContentFixture& f, const auto&) { await(f.contents.remove(cloudId("99"))); }) << itemGone;
        QTest::newRow("delete: unknown local item")
            << Attempt([](ContentFixture& f, const auto&) { await(f.contents.remove(QStringLiteral("legacy-9"))); })
            << itemGone;
    }

    void refusedChangesWriteNothing()
    {
        QFETCH(Attempt, attempt);
        QFETCH(QString, failure);
        ContentFixture fixture;
        const QHash<QString, QString> ids = makeWorld(fixture);
        // The counts reveal rows added or removed in the counted tables; the full copy of the
        // items reveals a changed value where the counts stay equal.
        const QString before = fixture.tableCounts();
        const QStringList items = fixture.rows("SELECT * FROM content_items");
        // Later than the world's own writes, so even a stray update of a timestamp would show in
        // the comparison of the items.
        fixture.nextMoment();
        QCOMPARE(failureOf([&] { attempt(fixture, ids); }), failure);
        QCOMPARE(fixture.tableCounts(), before);
        QCOMPARE(fixture.rows("SELECT * FROM content_items"), items);
    }

    void aSaveNormalisesTheFieldsAndKeepsTheDerivedOnes()
    {
        ContentFixture fixture;
        const ContentItem item = fixture.newItem({.title = QStringLiteral("Kyoto"),
                                                  .stage = ContentStage::published,
                                                  .platform = ContentPlatform::xiaohongshu,
                                                  .plannedPublishAt = QDate(2025, 3, 9),
                                                  .publishedAt = publishedTime});
        // With the create already pushed, the save has to be recorded as an update; otherwise it
        // would be folded into the waiting create.
        fixture.markPushed(item.id);
        // Stored instants are whole seconds.
        const Instant createdAt = await(fixture.contents.getById(item.id))->createdAt;
        ContentAssetInput input = assetOf(item);
        input.title = QStringLiteral(" Kyoto, again ");
        input.subtitle = QStringLiteral(" ");
        input.hook = QStringLiteral(" Guess where ");
        // Trimming gives "a", "a", an empty text and "b"; the repeat and the empty one are
        // dropped, which leaves "a" and "b" in their first order.
        input.topics = {QStringLiteral(" a"), QStringLiteral("a"), QString(), QStringLiteral("b ")};
        input.stage = ContentStage::editing;
        // A whole second is needed, since stored times lose their fraction: 10.4 s becomes 11.4 s
        // and is kept as 11, still later than 10.4.
        fixture.clock->advance(std::chrono::seconds(1));
        const ContentItem saved = await(fixture.contents.updateAsset(item.id, input));
        QCOMPARE(saved.title, QStringLiteral("Kyoto, again"));
        QVERIFY(!saved.subtitle);
        QCOMPARE(saved.hook, std::optional(QStringLiteral("Guess where")));
        QCOMPARE(saved.topics, (QStringList{"a", "b"}));
        QCOMPARE(saved.stage, ContentStage::editing);
        // Platform, planned day and publish time come from the publications, which this save left
        // alone. Going back to the editing stage therefore does not clear the publish time.
        QCOMPARE(saved.platform, ContentPlatform::xiaohongshu);
        QCOMPARE(saved.plannedPublishAt, item.plannedPublishAt);
        QCOMPARE(saved.publishedAt, item.publishedAt);
        QCOMPARE(saved.createdAt, createdAt);
        QVERIFY(saved.updatedAt > item.updatedAt);
        // The item is recorded even though no publication changed.
        QCOMPARE(fixture.outbox(), QStringList{QStringLiteral("content|%1|update|pending").arg(item.id)});
    }

    void publicationsFollowTheInputs_data()
    {
        // Whether the item's create has reached the cloud before the save. It decides whether
        // publication changes get records of their own.
        QTest::addColumn<bool>("pushed");
        QTest::addColumn<QStringList>("wanted");
        // The table's rows, tombstones included; "shown" further down is what a reader gets,
        // without them.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("recorded");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("itemRecord");
        // The rest of a stored row for a publication that is planned and has no times.
        const QString planned = QStringLiteral("|planned|NULL|NULL|NULL|NULL");
        // Saving without a change still records the item itself as updated, but writes nothing for
        // its publications.
        QTest::newRow("unchanged") << true << QStringList{"douyin", "bilibili"}
                                   << QStringList{"douyin" + planned, "bilibili" + planned} << QStringList()
                                   << QStringList{"douyin", "bilibili"} << "update|pending";
        QTest::newRow("removed from an item the cloud knows: a tombstone")
            << true << QStringList{"douyin"} << QStringList{"douyin" + planned, "bilibili" + planned}
            << QStringList{"bilibili|delete|pending"} << QStringList{"douyin"} << "update|pending";
        // The cloud has never heard of the publication, so there is nothing to delete there: the
        // row goes at once and the item stays a waiting create.
        QTest::newRow("removed before the item's create is pushed: gone")
            << false << QStringList{"douyin"} << QStringList{"douyin" + planned} << QStringList()
            << QStringList{"douyin"} << "create|pending";
        // bilibili is unchanged and so has no record. Readers get the added xiaohongshu last,
        // although the input names it second: the order follows the publications, not the input.
        QTest::newRow("changed and added")
            << true << QStringList{"douyin:published", "xiaohongshu", "bilibili"}
            << QStringList{"douyin|published|NULL|1714604400|NULL|NULL", "xiaohongshu" + planned,
                           "bilibili" + planned}
            << QStringList{"douyin|update|pending", "xiaohongshu|create|pending"}
            << QStringList{"douyin", "bilibili", "xiaohongshu"} << "update|pending";
        QTest::newRow("added before the item's create is pushed: carried by the create")
            << false << QStringList{"douyin", "bilibili", "wechat_channels"}
            << QStringList{"douyin" + planned, "wechat_channels" + planned, "bilibili" + planned} << QStringList()
            << QStringList{"douyin", "bilibili", "wechat_channels"} << "create|pending";
    }

    void publicationsFollowTheInputs()
    {
        QFETCH(bool, pushed);
        QFETCH(QStringList, wanted);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, recorded);
        QFETCH(QStringList, shown);
        QFETCH(QString, itemRecord);
        ContentFixture fixture;
        // Starts with douyin and bilibili, both planned and without times; the wanted lists are
        // changes against these two.
        const ContentItem item = fixture.newItem({.title = QStringLiteral("Kyoto"),
                                                  .platform = ContentPlatform::douyin,
                                                  .platforms = {ContentPlatform::bilibili}});
        if (pushed) {
            fixture.markPushed(item.id);
        }
        ContentAssetInput input = assetOf(item);
        input.publications = inputsFrom(wanted);
        fixture.nextMoment();
        const ContentItem saved = await(fixture.contents.updateAsset(item.id, input));
        QCOMPARE(fixture.publicationRows(item.id), stored);
        QCOMPARE(fixture.publicationOutbox(item.id), recorded);
        QCOMPARE(storageOf(platformsOf(saved.publications)), shown);
        // The item that the save returns and a fresh read must agree.
        QCOMPARE(storageOf(platformsOf(await(fixture.contents.getById(item.id))->publications)), shown);
        QCOMPARE(fixture.rows("SELECT pending_operation, sync_status FROM sync_records WHERE resource_type = 'content'"),
                 QStringList{itemRecord});
    }

    // A platform removed and asked for again before the push shows again: its recorded delete
    // becomes an update instead of deleting it in the cloud.
    void aPlatformAddedBackBeforeThePushShowsAgain()
    {
        ContentFixture fixture;
        const ContentItem item = fixture.newPushedItem();
        ContentAssetInput input = assetOf(item);
        input.publications = inputsFrom({"douyin"});
        fixture.nextMoment();
        // Leaves a recorded delete for bilibili, still waiting, which the next save has to turn
        // round.
        await(fixture.contents.updateAsset(item.id, input));
        input.publications = inputsFrom({"douyin", "bilibili"});
        fixture.nextMoment();
        const ContentItem saved = await(fixture.contents.updateAsset(item.id, input));
        QCOMPARE(storageOf(platformsOf(saved.publications)), (QStringList{"douyin", "bilibili"}));
        // One record and not two: a delete followed by a create would make the cloud lose the
        // publication or see it twice.
        QCOMPARE(fixture.publicationOutbox(item.id), QStringList{"bilibili|update|pending"});
    }

    void derivedFieldsFollowTheSavedPublications()
    {
        ContentFixture fixture;
        const ContentItem item = fixture.newPushedItem();
        ContentAssetInput input = assetOf(item);
        const Instant later = utc(QDate(2024, 5, 2), QTime(10, 0));
        // The cancelled publication has the earlier actual time, 1 May at 23:00 against 2 May at
        // 10:00, and the item takes it: a cancelled status does not keep a time from counting.
        input.publications = {publicationInput(ContentPlatform::bilibili, PublicationStatus::published, later),
                              publicationInput(ContentPlatform::xiaohongshu, PublicationStatus::cancelled, publishedTime)};
        fixture.nextMoment();
        ContentItem saved = await(fixture.contents.updateAsset(item.id, input));
        // The removed douyin waits for its cloud delete and still counts as the first platform.
        QCOMPARE(saved.platform, ContentPlatform::douyin);
        QCOMPARE(saved.publishedAt, std::optional(publishedTime));

        // Once the tombstone is gone, xiaohongshu is first; clearing every actual time clears the
        // publish time.
        fixture.execute(QStringLiteral("DELETE FROM platform_publications WHERE platform = 'douyin'"));
        // Both are now planned with no actual time. bilibili is named first in the input, yet
        // xiaohongshu is expected as the item's platform, so the input's order does not decide it.
        input.publications = inputsFrom({"bilibili", "xiaohongshu"});
        fixture.nextMoment();
        saved = await(fixture.contents.updateAsset(item.id, input));
        QCOMPARE(saved.platform, ContentPlatform::xiaohongshu);
        QVERIFY(!saved.publishedAt);
    }

    void aMoveAdoptsTheItemsProjectlessTasks()
    {
        ContentFixture fixture;
        const Project projectA = fixture.newProject(QStringLiteral("A"));
        const Project projectB = fixture.newProject(QStringLiteral("B"));
        const ContentItem item = fixture.newItem();
        const TaskItem inA = fixture.newTask(std::nullopt, std::nullopt, item.id);
        const TaskItem loose = fixture.newTask(std::nullopt, std::nullopt, item.id);
        // Leaves the item without a project while one of its two tasks is in A, the mixed state
        // that the move has to deal with.
        fixture.execute(QStringLiteral("UPDATE tasks SET project_id = '%1' WHERE id = '%2'").arg(projectA.id, inA.id));
        await(fixture.tasks.setCompleted(inA.id, true));
        // A has one task and it is done, so 1 of 1 gives 100.
        QCOMPARE(fixture.storedProgress(projectA.id), 100);

        ContentAssetInput input = assetOf(item);
        input.projectId = projectB.id;
        // The task in A blocks a move to B, though the other task has no project and would not.
        QCOMPARE(failureOf([&] { await(fixture.contents.updateAsset(item.id, input)); }), tasksElsewhere);

        // Once the loose task is pushed, its adoption must appear as an update record of its own.
        fixture.markPushed(loose.id);
        input.projectId = projectA.id;
        fixture.nextMoment();
        const ContentItem saved = await(fixture.contents.updateAsset(item.id, input));
        QCOMPARE(saved.projectId, std::optional(projectA.id));
        QCOMPARE(fixture.rows("SELECT DISTINCT project_id FROM tasks"), QStringList{projectA.id});
        const std::string adopted = "FROM tasks t JOIN sync_records r ON r.resource_id = t.id WHERE t.id = '"
                                    + loose.id.toStdString() + "'";
        // Times are stored in seconds, so the clock's microseconds are divided by 1'000'000. The
        // leading 1 is SQL's true: the adopted task was stamped at the moment of the save.
        QCOMPARE(fixture.rows("SELECT t.updated_at = " + std::to_string(instant::toMicroseconds(fixture.clock->now()) / 1'000'000)
                              + ", r.pending_operation " + adopted),
                 QStringList{"1|update"});
        // Adoption puts a second, open task in A, so 1 of 2 gives 50. The project's stored
        // progress has to be worked out again in the save.
        QCOMPARE(fixture.storedProgress(projectA.id), 50);
    }

    void aStageChangeTouchesNothingElse()
    {
        ContentFixture fixture;
        const ContentItem item = fixture.newItem();
        fixture.markPushed(item.id);
        fixture.nextMoment();
        // Choosing the published stage sets no publish time and leaves the publication planned;
        // those change through updateAsset.
        const ContentItem staged = await(fixture.contents.setStage(item.id, ContentStage::published));
        QCOMPARE(staged.stage, ContentStage::published);
        QVERIFY(!staged.publishedAt);
        QCOMPARE(staged.publications.value(0).publicationStatus, PublicationStatus::planned);
        QCOMPARE(fixture.publicationRows(item.id), QStringList{"douyin|planned|NULL|NULL|NULL|NULL"});
        QCOMPARE(fixture.outbox(), QStringList{QStringLiteral("content|%1|update|pending").arg(item.id)});
    }

    // The stage and its outbox entry commit together: a failed recording leaves the stage as it was,
    // so nothing is changed locally that would never be pushed.
    void aStageChangeRollsBackWithItsRecord()
    {
        ContentFixture fixture;
        const ContentItem item = fixture.newItem();
        const QStringList before = fixture.rows("SELECT stage, updated_at FROM content_items");
        // Comes after newItem, whose own create also needs to write to the outbox.
        fixture.failOutboxWrites();
        fixture.nextMoment();
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, await(fixture.contents.setStage(item.id, ContentStage::editing)));
        QCOMPARE(fixture.rows("SELECT stage, updated_at FROM content_items"), before);
    }

    // Once committed, a change announces content items; saving the asset also the tasks it may move
    // into the item's project and that project's progress, a delete the tasks a local delete
    // unlinks. A change that fails announces nothing.
    void committedChangesAnnounceWhatTheyChanged()
    {
        ContentFixture fixture;
        QList<DataKinds> announced;
        // Collects one entry per signal, so the comparison checks how many announcements were made
        // and in which order, as well as their kinds.
        QObject::connect(&fixture.changes, &DataChanges::changed, [&](const DataKinds& kinds) { announced << kinds; });
        const ContentItem item = fixture.newItem();
        await(fixture.contents.setStage(item.id, ContentStage::editing));
        await(fixture.contents.updateAsset(item.id, assetOf(item)));
        await(fixture.contents.remove(item.id));
        QCOMPARE(announced, (QList<DataKinds>{{contentDataKind},
                                              {contentDataKind},
                                              {contentDataKind, taskDataKind, projectDataKind},
                                              {contentDataKind, taskDataKind}}));

        // Making this item is the fifth announcement. The failed stage change after it must add
        // none, hence the size of 5 below.
        const ContentItem other = fixture.newItem();
        fixture.failOutboxWrites();
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, await(fixture.contents.setStage(other.id, ContentStage::editing)));
        QCOMPARE(announced.size(), 5);
    }

    void aDeleteTombstonesCloudItemsAndRemovesLocalOnes()
    {
        ContentFixture fixture;
        const ContentItem cloudItem = fixture.newItem();
        fixture.markPushed(cloudItem.id);
        // Written straight to the table, because the repository gives new items a cloud id.
        // "legacy-1" stands for an item that exists on this device alone.
        writeNow(*fixture.database,
                 [](SqlConnection& sql) { insertContent(sql, QStringLiteral("legacy-1"), SyncFixture::userId); });

        await(fixture.contents.remove(cloudItem.id));
        // The row stays until the delete has been pushed, while reads already leave it out.
        QCOMPARE(fixture.rows("SELECT count(*) FROM content_items WHERE id = '" + cloudItem.id.toStdString() + "'"),
                 QStringList{"1"});
        QCOMPARE(fixture.outbox(), QStringList{QStringLiteral("content|%1|delete|pending").arg(cloudItem.id)});
        QVERIFY(!await(fixture.contents.getById(cloudItem.id)));

        await(fixture.contents.remove(QStringLiteral("legacy-1")));
        // The local item is removed at once, and the outbox still holds just the cloud item's
        // delete: there is nothing to tell the cloud.
        QCOMPARE(fixture.rows("SELECT id FROM content_items"), QStringList{cloudItem.id});
        QCOMPARE(idsOf(await(fixture.contents.getAll())), QStringList());
        QCOMPARE(fixture.outbox().size(), 1);
    }

    void aDraftRequestIdMakesOneItem()
    {
        ContentFixture fixture;
        // The draft is reused unchanged below; the second argument, the fingerprint, is what tells
        // a repeat from a different draft under the same request id.
        const ContentDraft draft = draftWith(QStringLiteral("paste-1"));
        const ContentItem first = await(fixture.contents.createFromDraft(draft, QStringLiteral("f1"))).content;
        const QString counts = fixture.tableCounts();
        QCOMPARE(counts, QStringLiteral("1,1,1,1"));

        fixture.nextMoment();
        // Same request id and fingerprint: the first item comes back with its publication, and
        // nothing is written, so a caller may safely retry.
        const ContentItem again = await(fixture.contents.createFromDraft(draft, QStringLiteral("f1"))).content;
        QCOMPARE(again.id, first.id);
        QCOMPARE(again.publications.size(), 1);
        QCOMPARE(fixture.tableCounts(), counts);
        QCOMPARE(messageOf<ContentIngestionConflictException>(
                     [&] { await(fixture.contents.createFromDraft(draft, QStringLiteral("f2"))); }),
                 QStringLiteral("The sourceRequestId \"paste-1\" was already used for a different Content draft."));
        // The refused draft leaves the counts as they were, so the conflict is found before
        // anything is stored, or is undone with it.
        QCOMPARE(fixture.tableCounts(), counts);

        // Without a request id every call makes an item.
        await(fixture.contents.createFromDraft(draftWith(std::nullopt), QStringLiteral("f1")));
        await(fixture.contents.createFromDraft(draftWith(std::nullopt), QStringLiteral("f1")));
        // One item from the request id and two from the calls without one.
        QCOMPARE(fixture.rows("SELECT count(*) FROM content_items"), QStringList{"3"});

        // The item now belongs to another user, while the request id is still on record. Repeating
        // the request fails instead of handing over that item or quietly making a second one.
        fixture.execute(QStringLiteral("UPDATE content_items SET user_id = '%1' WHERE id = '%2'")
                            .arg(RepositoryFixture::localUserId, first.id));
        QCOMPARE(failureOf([&] { await(fixture.contents.createFromDraft(draft, QStringLiteral("f1"))); }),
                 QStringLiteral("state|Idempotent Content no longer exists."));
    }
};

// Q_OBJECT is used in a .cpp file, so the generated moc code has to be included here, after the
// class; without it the class does not link.
CORVADI_TEST(ContentRepositoryTest)
#include "content_repository_test.moc"
