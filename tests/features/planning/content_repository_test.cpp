/*
 * Checks which content items and publications the session-bound repository returns, in which
 * order, and for whom. The fixture writes rows for two users straight into the database, marks one
 * item and one publication for removal, then signs in; the tests await the repository's reads and
 * compare shortened ids. Marked rows were really inserted, so their absence from a result shows
 * that the read filters them. Signing out halfway through a test shows that the session is
 * consulted on each call, not once at construction.
 */
#include "../sync/sync_fixture.h"
#include "core/database/sql_connection.h"
#include "features/content/repository/session_content_repository.h"
#include "features/projects/service/drift_project_data_source.h"
#include "planning_fixture.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

// The suffix must be two hex digits: the last group has ten zeros here and needs twelve digits to
// make a well-formed UUID. With "c1" the id ends in 0000000000c1.
QString cloudId(const QString& suffix)
{
    return QStringLiteral("0195e4c2-1b0a-7000-8000-0000000000") + suffix;
}

// All items share one creation day, so only updatedDay can set them apart in time.
ContentItem contentItem(const QString& id, const QString& userId, std::optional<QString> projectId, int updatedDay)
{
    ContentItem item;
    item.id = id;
    item.userId = userId;
    item.projectId = std::move(projectId);
    item.title = QStringLiteral("Episode ") + id;
    item.createdAt = utc(QDate(2025, 2, 1));
    item.updatedAt = utc(QDate(2025, 2, updatedDay));
    return item;
}

// The owner is fixed to the signed-in user, so this cannot build a publication for the other one.
PlatformPublication publication(const QString& id, const QString& contentId, ContentPlatform platform, int createdDay)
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

// Two users, a project each; the signed-in user's project holds three items (one of them pending
// deletion) and one more item has no project; one item has a visible and a hidden publication.
struct ContentRepositoryFixture : SyncFixture {
    const QString project = QStringLiteral("project-mine");
    const QString theirProject = QStringLiteral("project-theirs");

    ContentRepositoryFixture()
    {
        // Parents go in before the rows that name them: users, projects, items, then publications.
        // The write has finished before the removal marks below refer to c3 and a2.
        writeNow(*database, [this](SqlConnection& sql) {
            const DriftProjectDataSource projects;
            const DriftContentDataSource contents;
            insertUser(sql, userId);
            insertUser(sql, otherUserId);
            projects.insert(sql, sampleProject(project, userId));
            projects.insert(sql, sampleProject(theirProject, otherUserId));
            contents.insert(sql, contentItem(cloudId("c1"), userId, project, 2));
            contents.insert(sql, contentItem(cloudId("c2"), userId, project, 5));
            contents.insert(sql, contentItem(cloudId("c3"), userId, project, 9));
            contents.insert(sql, contentItem(cloudId("c4"), userId, std::nullopt, 3));
            contents.insert(sql, contentItem(cloudId("c5"), otherUserId, theirProject, 4));
            contents.insertPublication(sql, publication(cloudId("b2"), cloudId("c2"), ContentPlatform::bilibili, 3));
            contents.insertPublication(sql, publication(cloudId("d2"), cloudId("c2"), ContentPlatform::douyin, 2));
            contents.insertPublication(sql, publication(cloudId("a2"), cloudId("c2"), ContentPlatform::xiaohongshu, 1));
        });
        (void)mark(SyncOperation::remove, cloudId("c3"), SyncResourceType::content);
        (void)mark(SyncOperation::remove, cloudId("a2"), SyncResourceType::platformPublication);
        signIn();
    }

    // Built before the constructor body runs, so before anyone is signed in. It takes the session,
    // database and outbox from the base, which is constructed first and destroyed last.
    SessionContentRepository repository{session, *database, coordinator->outbox()};
};

// Flattens items and their publications into one list, the latter indented by two spaces, so a
// single comparison covers order and nesting. For a list of content items this overload wins over
// the template of the same name in the planning fixture, which would leave the publications out.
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

} // namespace

class ContentRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void itemsComeNewestFirstWithTheirVisiblePublications()
    {
        ContentRepositoryFixture fixture;
        // Items follow updatedAt, newest first: c2 is from day 5, c1 from day 2. The marked c3 is
        // from day 9 and would lead if it were not filtered. Publication d2 is from day 2 and b2
        // from day 3, so the expected order is neither that of insertion nor that of the ids.
        QCOMPARE(idsOf(await(fixture.repository.getForProject(fixture.project))),
                 (QStringList{"c2", "  d2", "  b2", "c1"}));
        // Here c4, which has no project, joins in at day 3, between c2 and c1. The other user's
        // c5, from day 4, must not appear before it.
        QCOMPARE(idsOf(await(fixture.repository.getAll())), (QStringList{"c2", "  d2", "  b2", "c4", "c1"}));
    }

    void onlyTheSignedInUsersProjects()
    {
        ContentRepositoryFixture fixture;
        QCOMPARE(messageOf<StateError>([&] { await(fixture.repository.getForProject(fixture.theirProject)); }),
                 QStringLiteral("Project does not exist for this user."));
        fixture.signOut();
        // This project belongs to the user who has just signed out, so the error can only come
        // from the missing session, not from the ownership check above.
        QCOMPARE(messageOf<StateError>([&] { await(fixture.repository.getForProject(fixture.project)); }), UserSession::noCurrentUserMessage);
        QCOMPARE(messageOf<StateError>([&] { await(fixture.repository.getAll()); }), UserSession::noCurrentUserMessage);
        QCOMPARE(messageOf<StateError>([&] { await(fixture.repository.getById(cloudId("c1"))); }),
                 UserSession::noCurrentUserMessage);
    }

    // One item by id, with its visible publications; none for another user's item, one pending
    // deletion or an unknown id.
    void oneItemById()
    {
        ContentRepositoryFixture fixture;
        const std::optional<ContentItem> item = await(fixture.repository.getById(cloudId("c2")));
        QVERIFY(item);
        // The lookup must hide a2 just as the list reads do.
        QCOMPARE(idsOf({*item}), (QStringList{"c2", "  d2", "  b2"}));
        QVERIFY(!await(fixture.repository.getById(cloudId("c5"))));
        QVERIFY(!await(fixture.repository.getById(cloudId("c3"))));
        QVERIFY(!await(fixture.repository.getById(QStringLiteral("unknown"))));
    }
};

CORVADI_TEST(ContentRepositoryTest)
#include "content_repository_test.moc"
