/*
 * Runs drafts through the ingestion service against a database-backed fixture and checks both the
 * returned item and the stored rows. Each test builds its own fixture, so request ids and row
 * counts start afresh. The shared sample draft is deliberately untidy, and the tests change single
 * fields of it to separate a repeat from a conflict or a refusal. Where nothing may be written,
 * the table counts are compared before and after the call, because a returned id or a thrown
 * exception alone would not reveal stray rows. Asynchronous calls are awaited in place, except in
 * the teardown test, which needs one still in progress.
 */
#include "core/utils/errors.h"
#include "features/content/content_fixture.h"
#include "features/content/ingestion/service/content_ingestion_service.h"
#include "features/content/repository/session_content_source_repository.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QTest>

#include <memory>

namespace {

// The ingestion service and the origin records' repository over a content fixture.
struct IngestionFixture : ContentFixture {
    // Both members are built from the base fixture's session, repositories and database. The base
    // is constructed first, so these exist by the time the initialisers run.
    ContentIngestionService ingestion{session, projects, contents};
    SessionContentSourceRepository sources{session, *database};
};

const Instant originTime = Instant(std::chrono::seconds(1'714'694'400));

// Builds the one valid draft that the tests vary. The request id is a parameter because it decides
// whether a second call counts as a repeat.
ContentDraft pasteDraft(const QString& requestId)
{
    ContentDraft draft;
    // The padding and the doubled topic are there to be normalised: the title loses its outer
    // blanks, and "#travel" and " # travel" both reduce to "travel", leaving one topic.
    draft.title = QStringLiteral(" Kyoto at dawn ");
    draft.topics = {QStringLiteral("#travel"), QStringLiteral(" # travel")};
    draft.initialStage = ContentStage::published;
    // Listed with xiaohongshu first, although the created item is expected to have douyin as its
    // main platform, so the result cannot come from simply taking the first entry.
    draft.targetPlatforms = {ContentPlatform::xiaohongshu, ContentPlatform::douyin};
    draft.origin = ContentDraftOrigin{.sourceType = ContentSourceType::paste,
                                      .sourceName = QStringLiteral("粘贴导入"),
                                      .sourceAgent = std::nullopt,
                                      .originalUrl = std::nullopt,
                                      .rawSourceText = QStringLiteral("标题：Kyoto at dawn"),
                                      .sourceRequestId = requestId,
                                      .createdAt = originTime};
    return draft;
}

} // namespace

// A draft becomes a content item exactly once per request id.
class ContentIngestionTest : public QObject {
    Q_OBJECT

private slots:
    // Covers the whole path of a valid draft: normalised item, one publication per target
    // platform, and an origin record found by the item's id.
    void aDraftBecomesAnItemWithItsOrigin()
    {
        IngestionFixture fixture;
        const ContentItem item = await(fixture.ingestion.createContentFromDraft(pasteDraft(QStringLiteral("paste-1")))).content;
        QCOMPARE(item.title, QStringLiteral("Kyoto at dawn"));
        QCOMPARE(item.topics, QStringList{"travel"});
        QCOMPARE(item.stage, ContentStage::published);
        QCOMPARE(item.platform, ContentPlatform::douyin);
        // The published stage belongs to the item and does not spread to its publications: both
        // start as planned, with the remaining four columns NULL.
        QCOMPARE(fixture.publicationRows(item.id), (QStringList{"douyin|planned|NULL|NULL|NULL|NULL",
                                                                "xiaohongshu|planned|NULL|NULL|NULL|NULL"}));
        const ContentSource source = await(fixture.sources.getForContent(item.id)).value();
        QCOMPARE(source.sourceType, ContentSourceType::paste);
        QCOMPARE(source.sourceRequestId, std::optional(QStringLiteral("paste-1")));
        QCOMPARE(source.rawSourceText, std::optional(QStringLiteral("标题：Kyoto at dawn")));
        QCOMPARE(source.createdAt, originTime);
        // Only the length is pinned here. That the fingerprint tells drafts apart shows in the
        // repeat test, where a changed title is refused.
        QCOMPARE(source.draftFingerprint.size(), 64);
    }

    // Covers both outcomes of reusing a request id: an equivalent draft returns the existing item,
    // while a draft with different content throws.
    void aRepeatedRequestGivesTheFirstItemAndWritesNothing()
    {
        IngestionFixture fixture;
        const QString first =
            await(fixture.ingestion.createContentFromDraft(pasteDraft(QStringLiteral("paste-1")))).content.id;
        // Taken after the first creation, so it is the baseline that both later calls must leave
        // untouched.
        const QString counts = fixture.tableCounts();

        // Only the origin's name, URL, raw text and time differ: the same request.
        ContentDraft again = pasteDraft(QStringLiteral(" paste-1 "));
        again.origin.sourceName = QStringLiteral("Clipboard");
        again.origin.originalUrl = QStringLiteral("https://example.com/a");
        again.origin.rawSourceText.reset();
        again.origin.createdAt = originTime + std::chrono::hours(1);
        fixture.nextMoment();
        QCOMPARE(await(fixture.ingestion.createContentFromDraft(again)).content.id, first);
        QCOMPARE(fixture.tableCounts(), counts);

        // The title is part of what makes a request the same, unlike the origin details changed
        // above, so this draft conflicts instead of quietly returning the Kyoto item.
        ContentDraft retitled = pasteDraft(QStringLiteral("paste-1"));
        retitled.title = QStringLiteral("Osaka at dawn");
        QCOMPARE(messageOf<ContentIngestionConflictException>(
                     [&] { await(fixture.ingestion.createContentFromDraft(retitled)); }),
                 QStringLiteral("The sourceRequestId \"paste-1\" was already used for a different Content draft."));
        QCOMPARE(fixture.tableCounts(), counts);
        QCOMPARE(fixture.rows("SELECT title FROM content_items"), QStringList{"Kyoto at dawn"});
    }

    // Two faults are put in one draft to show that validation collects them all instead of
    // stopping at the first. The message joins them with "; ", title first, so the last issue is
    // the project's.
    void anInvalidDraftWritesNothing()
    {
        IngestionFixture fixture;
        ContentDraft draft = pasteDraft(QStringLiteral("paste-1"));
        draft.title = QStringLiteral("  ");
        draft.projectId = QStringLiteral("no-such-project");
        try {
            await(fixture.ingestion.createContentFromDraft(draft));
            // Without this line, a draft that was wrongly accepted would skip the handler and its
            // checks on the message and field.
            QFAIL("the draft was accepted");
        } catch (const ContentDraftValidationException& refused) {
            QCOMPARE(refused.message(),
                     QStringLiteral("Content title cannot be empty.; Project does not exist for the current user."));
            QCOMPARE(refused.issues().constLast().field, QStringLiteral("projectId"));
        }
        QCOMPARE(fixture.tableCounts(), QStringLiteral("0,0,0,0"));
    }

    // The app may close while the draft's project is looked up: the service is gone by the answer.
    void aServiceTornDownDuringTheCheckWritesNothing()
    {
        IngestionFixture fixture;
        ContentDraft draft = pasteDraft(QStringLiteral("paste-1"));
        draft.projectId = fixture.newProject().id;
        // Counted after the project is created, so the project's own row is part of the baseline.
        const QString countsBefore = fixture.tableCounts();
        // A separate service on the heap can be destroyed early, while the session and
        // repositories it was given live on in the fixture.
        auto ingestion = std::make_unique<ContentIngestionService>(fixture.session, fixture.projects, fixture.contents);
        // Started holds the running call without waiting for it, which leaves room to destroy the
        // service before the result is asked for. The failure then surfaces from result().
        Started<ContentIngestionResult> creating(ingestion->createContentFromDraft(draft));
        ingestion.reset();
        QCOMPARE(messageOf<StateError>([&] { creating.result(); }), ContentIngestionService::tornDownMessage);
        QCOMPARE(fixture.tableCounts(), countsBefore);
    }

    // Goes through three session states in one database: the first user, a second user, and nobody
    // signed in.
    void everythingNeedsTheUsersOwnRecords()
    {
        IngestionFixture fixture;
        const QString mine =
            await(fixture.ingestion.createContentFromDraft(pasteDraft(QStringLiteral("paste-1")))).content.id;
        fixture.signIn(RepositoryFixture::localUserId);
        // Another user's item reads as absent, with no error, whereas a missing user below is an
        // exception.
        QVERIFY(!await(fixture.sources.getForContent(mine)));
        // Request ids belong to their user.
        const QString theirs =
            await(fixture.ingestion.createContentFromDraft(pasteDraft(QStringLiteral("paste-1")))).content.id;
        QVERIFY(theirs != mine);
        fixture.signOut();
        const QString noUser = QStringLiteral("A current user is required for business data access.");
        QCOMPARE(messageOf<StateError>([&] { await(fixture.sources.getForContent(mine)); }), noUser);
        QCOMPARE(messageOf<StateError>([&] { await(fixture.ingestion.validateDraft(pasteDraft({}))); }), noUser);
        QCOMPARE(messageOf<StateError>([&] { await(fixture.ingestion.createContentFromDraft(pasteDraft({}))); }),
                 noUser);
    }
};

// Qt Test finds the private slots through the meta-object. The class is declared in a .cpp file,
// so the generated .moc has to be included after it.
CORVADI_TEST(ContentIngestionTest)
#include "content_ingestion_test.moc"
