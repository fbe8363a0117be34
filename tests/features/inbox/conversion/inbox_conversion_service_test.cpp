/*
 * Checks the conversion service against a fixture with stored rows and a counted AI: the results,
 * the rows and outbox entries left behind, and the number of AI calls. A conversion goes from
 * createV1 through revise, saveManual and restore, each adding a revision, to confirm, which makes
 * the content item and completes both session and item. The request id built from the session's id
 * ties the content item to its session. Many tests pass an outdated session or change rows behind
 * the service's back, to show that the stored state decides.
 */
#include "conversion_fixture.h"
#include "core/utils/errors.h"
#include "features/content/ingestion/model/content_draft_issue.h"
#include "features/inbox/conversion/repository/conversion_failures.h"
#include "features/inbox/conversion/service/conversion_source_context.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QTest>

// Lets QTest columns carry the status. It has to stand at global scope and before the first use of
// the type in addColumn and QFETCH.
Q_DECLARE_METATYPE(InboxStatus)

namespace {

// The provider is left unset. The two platforms and their order matter, because the stored draft
// is compared with this list.
ConversionFirstDraftInput firstDraftOf(const InboxItem& item)
{
    return ConversionFirstDraftInput{.item = item,
                                     .durationSeconds = 45,
                                     .targetPlatforms = {ContentPlatform::xiaohongshu, ContentPlatform::douyin},
                                     .projectId = std::nullopt,
                                     .providerId = std::nullopt,
                                     .extraRequirement = std::nullopt};
}

// The session is passed just as the caller holds it, possibly older than the stored one; the
// refusal tests depend on that.
ConversionRevisionInput revisionOf(const InboxItem& item, const ConversionSession& session, const QString& feedback)
{
    return ConversionRevisionInput{
        .item = item, .durationSeconds = 45, .feedback = feedback, .providerId = std::nullopt, .session = session};
}

// A service fixture with one item converted halfway: its first AI draft stored, the item processing.
struct StartedConversion : ConversionServiceFixture {
    // The members are initialised before this body runs, so the item below is already stored when
    // its draft is asked for. Tests built on this start with one AI call counted.
    StartedConversion() { session = await(service.createV1(firstDraftOf(item))); }

    InboxItem item = newInboxItem();
    ConversionSession session;
};

} // namespace

// The steps from an inbox item to a content item: the AI's first draft, revisions, manual edits,
// restores and the confirm that makes the content item exactly once.
class InboxConversionServiceTest : public QObject {
    Q_OBJECT

private slots:
    void theSourceContextNamesOnlyWhatTheItemHolds()
    {
        // The conclusion, next step, source label and tags come from the sample; the fields set
        // below replace or empty the others.
        InboxItem item = sampleInboxItem(uuid(1));
        item.type = InboxType::reference;
        item.title = QStringLiteral(" 早市 ");
        item.summary = QStringLiteral("凌晨四点");
        // Three ways of holding nothing: blank text here, no value for the open questions and an
        // empty string for the source URL. None of them gets a line. The title is not trimmed: its
        // spaces appear in the expected text.
        item.discussionProcess = QStringLiteral("  ");
        item.openQuestions.reset();
        item.sourceUrl = QString();
        QCOMPARE(conversionSourceContext(item), QStringLiteral("标题： 早市 \n类型：收藏\n摘要：凌晨四点\n结论：Yes\n"
                                                               "下一步：Book\n来源：Notes\n标签：food、市场"));
        item.conclusion.reset();
        item.nextSteps.reset();
        item.sourceLabel.reset();
        item.tags.clear();
        // With the other optional fields emptied, the title, type and summary lines remain.
        QCOMPARE(conversionSourceContext(item).split(u'\n').size(), 3);
    }

    void theFirstDraftStartsTheSessionAndTheItemsProcessing_data()
    {
        QTest::addColumn<InboxStatus>("status");
        QTest::addColumn<InboxStatus>("after");
        // Only an unprocessed item is moved to processing. An archived one keeps its status
        // although it gets a session.
        QTest::newRow("unprocessed") << InboxStatus::unprocessed << InboxStatus::processing;
        QTest::newRow("archived") << InboxStatus::archived << InboxStatus::archived;
        QTest::newRow("processing") << InboxStatus::processing << InboxStatus::processing;
    }

    void theFirstDraftStartsTheSessionAndTheItemsProcessing()
    {
        QFETCH(InboxStatus, status);
        QFETCH(InboxStatus, after);
        ConversionServiceFixture fixture;
        const InboxItem item = fixture.newInboxItem(status);
        const ConversionSession session = await(fixture.service.createV1(firstDraftOf(item)));
        QCOMPARE(fixture.aiCalls(), 1);
        const ContentDraft draft = session.currentRevision().draft;
        // The title is the AI's, while the platforms are those of the input in their order.
        QCOMPARE(draft.title, QStringLiteral("夜市"));
        QCOMPARE(draft.targetPlatforms, (QList<ContentPlatform>{ContentPlatform::xiaohongshu, ContentPlatform::douyin}));
        QCOMPARE(draft.origin.sourceType, ContentSourceType::inbox);
        // The request id derives from the session and not from the revision, so it stays the same
        // through later revisions. Confirm relies on it to recognise content it has already made.
        QCOMPARE(draft.origin.sourceRequestId, std::optional(QStringLiteral("inbox-conversion:") + session.id));
        QCOMPARE(draft.origin.rawSourceText, std::optional(conversionSourceContext(item)));
        QCOMPARE(fixture.storedItem(item.id)->status, after);
        // The session handed back has to equal the one read from the store, so a page opened later
        // continues from the same state.
        QCOMPARE(sessionState(await(fixture.service.resume(item.id)).value()), sessionState(session));
    }

    // A first attempt that stored its session but failed to move the item is finished by the next.
    void anExistingSessionIsTakenUpAndStillMovesTheItem()
    {
        ConversionServiceFixture fixture;
        const InboxItem item = fixture.newInboxItem();
        // Stores the session directly and leaves the item unprocessed, which is the state an
        // interrupted first attempt leaves.
        const ConversionSession stored = fixture.newSession(item.id);
        const ConversionSession session = await(fixture.service.createV1(firstDraftOf(item)));
        QCOMPARE(sessionState(session), sessionState(stored));
        QCOMPARE(fixture.aiCalls(), 0);
        QCOMPARE(fixture.storedItem(item.id)->status, InboxStatus::processing);

        // The counter restarts and the item is read again, because the one in hand still says
        // unprocessed. With an item already processing, another createV1 must neither ask the AI
        // nor write the item.
        fixture.inbox.updates = 0;
        const InboxItem processing = fixture.storedItem(item.id).value();
        QCOMPARE(sessionState(await(fixture.service.createV1(firstDraftOf(processing)))), sessionState(stored));
        QCOMPARE(fixture.inbox.updates, 0);
    }

    // The cloud may hold an active session without revisions; it can't be shown or continued.
    void aSessionWithoutRevisionsNeitherBlocksNorFails()
    {
        ConversionServiceFixture fixture;
        const InboxItem item = fixture.newInboxItem();
        // An active session whose current revision id points at no revision, written by hand
        // because createV1 stores a session together with its draft.
        fixture.execute(QStringLiteral("INSERT INTO conversion_sessions (id, user_id, inbox_item_id, status, "
                                       "current_revision_id, created_at, updated_at) VALUES ('%1', '%2', '%3', "
                                       "'active', 'gone', 0, 4102444800)")
                            .arg(uuid(77), SyncFixture::userId, item.id));
        // Resume answers with nothing instead of failing. The next createV1 does not take this
        // session up either: it asks the AI, and resume then finds the new one.
        QVERIFY(!await(fixture.service.resume(item.id)));
        const ConversionSession session = await(fixture.service.createV1(firstDraftOf(item)));
        QCOMPARE(fixture.aiCalls(), 1);
        QCOMPARE(sessionState(await(fixture.service.resume(item.id)).value()), sessionState(session));
    }

    void aRevisionKeepsWhatTheUserSetAndTakesTheAisTexts()
    {
        StartedConversion fixture;
        // Changes the title, which the AI writes, and five fields that only the user sets, so the
        // revision below can show which side wins for each.
        ContentDraft manual = fixture.session.currentRevision().draft;
        manual.title = QStringLiteral("手改标题");
        manual.contentType = ContentType::longVideo;
        manual.initialStage = ContentStage::editing;
        manual.targetPlatforms = {ContentPlatform::bilibili};
        manual.plannedRecordDate = QDate(2025, 3, 8);
        manual.notes = QStringLiteral("带外套");
        fixture.nextMoment();
        const ConversionSession saved = await(fixture.service.saveManual(fixture.session.id, manual));
        fixture.nextMoment();
        // Revises the manually saved session, so the manual draft is the base. The spaces around
        // the feedback are there to be trimmed from the stored instruction.
        const ConversionSession revised =
            await(fixture.service.revise(revisionOf(fixture.item, saved, QStringLiteral("  更短一点  "))));
        // One call for the first draft and one for the revision; saving by hand costs none. The
        // revisions are V1 from the AI, V2 from the user and V3 from the AI.
        QCOMPARE(fixture.aiCalls(), 2);
        QCOMPARE(revised.revisions.size(), 3);
        QCOMPARE(saved.currentRevision().instruction, std::optional(InboxConversionService::manualInstruction));
        QCOMPARE(saved.currentRevision().source, DraftRevisionSource::user);
        const DraftRevision& latest = revised.currentRevision();
        QCOMPARE(latest.revisionNumber, 3);
        QCOMPARE(latest.instruction, std::optional(QStringLiteral("更短一点")));
        QCOMPARE(latest.source, DraftRevisionSource::ai);
        // The expected draft is the manual one with the AI's title over it: the manual title gives
        // way, while type, stage, platforms, date and notes stay.
        ContentDraft expected = manual;
        expected.title = QStringLiteral("夜市");
        QCOMPARE(latest.draft.title, expected.title);
        QCOMPARE(latest.draft.contentType, ContentType::longVideo);
        QCOMPARE(latest.draft.initialStage, ContentStage::editing);
        QCOMPARE(latest.draft.targetPlatforms, manual.targetPlatforms);
        QCOMPARE(latest.draft.plannedRecordDate, manual.plannedRecordDate);
        QCOMPARE(latest.draft.notes, manual.notes);
        QVERIFY(latest.draft.origin == manual.origin);

        fixture.nextMoment();
        // Restores V2, the manual one. The new revision names the number it came from and repeats
        // that draft whole, the manual title included.
        const ConversionSession restored = await(fixture.service.restore(fixture.session.id, saved.currentRevisionId));
        QCOMPARE(restored.currentRevision().instruction, std::optional(QStringLiteral("恢复版本 2")));
        QVERIFY(restored.currentRevision().draft == manual);
    }

    // No paid call whose answer would be thrown away.
    void aRevisionThatCannotBeStoredIsRefusedBeforeTheAiIsAsked_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("failure");
        // The expected text starts with the kind of failure: an argument failure also names its
        // field, a state failure has only its message.
        QTest::newRow("blank feedback") << "blank" << "argument|feedback|修改意见不能为空。";
        QTest::newRow("cancelled session") << "cancelled" << "state|" + conversion_failures::noLongerActive;
        QTest::newRow("session deleted by a pull") << "deleted" << "state|" + conversion_failures::sessionMissing;
    }

    void aRevisionThatCannotBeStoredIsRefusedBeforeTheAiIsAsked()
    {
        QFETCH(QString, setup);
        QFETCH(QString, failure);
        StartedConversion fixture;
        // Valid feedback unless the row replaces it, so in the other two rows only the state of
        // the session can be the reason for refusal.
        QString feedback = QStringLiteral("更短");
        if (setup == u"blank") {
            feedback = QStringLiteral(" \n ");
        } else if (setup == u"cancelled") {
            // The session in hand still says active. The refusal therefore has to come from the
            // stored one, read before the AI is called.
            await(fixture.service.cancel(fixture.session.id));
        } else {
            fixture.deleteSessionRow(fixture.session.id);
        }
        QCOMPARE(failureOf([&] { await(fixture.service.revise(revisionOf(fixture.item, fixture.session, feedback))); }),
                 failure);
        // Still the single call of the first draft: the revision was refused before any request.
        QCOMPARE(fixture.aiCalls(), 1);
    }

    void theConfirmMakesTheContentItemExactlyOnce()
    {
        StartedConversion fixture;
        fixture.nextMoment();
        const QString contentId = await(fixture.service.confirm(fixture.session));
        // Session, item and return value must name the same content item, as each is a way to it
        // later.
        const ConversionSession completed = fixture.storedSession(fixture.session.id);
        QCOMPARE(completed.status, ConversionSessionStatus::completed);
        QCOMPARE(completed.convertedContentId, std::optional(contentId));
        const InboxItem converted = fixture.storedItem(fixture.item.id).value();
        QCOMPARE(converted.status, InboxStatus::converted);
        QCOMPARE(converted.convertedContentId, std::optional(contentId));
        QCOMPARE(await(fixture.contents.getById(contentId)).value().title, QStringLiteral("夜市"));
        QCOMPARE(fixture.rows("SELECT source_request_id FROM content_sources"),
                 QStringList{"inbox-conversion:" + fixture.session.id});
        // One entry for each record. The session is written by the draft and again by the confirm,
        // yet it has a single create entry.
        QCOMPARE(fixture.outbox(), (QStringList{"content|" + contentId + "|create|pending",
                                                "conversion_session|" + fixture.session.id + "|create|pending",
                                                "inbox_item|" + fixture.item.id + "|update|pending"}));
        // Taken after the first confirm, so a repeat that adds a row or an outbox entry shows up
        // as a difference.
        const QString counts = fixture.conversionCounts();
        const QString tables = fixture.tableCounts();

        // Again with the completed session, with the outdated one, and with both outdated.
        fixture.nextMoment();
        QCOMPARE(await(fixture.service.confirm(completed)), contentId);
        QCOMPARE(await(fixture.service.confirm(fixture.session)), contentId);
        // Takes the content id out of both the item and the session. The content item and its
        // source row stay, so the request id is what still leads to the existing content.
        fixture.execute(QStringLiteral("UPDATE inbox_items SET status = 'processing', converted_content_id = NULL"));
        fixture.execute(QStringLiteral("UPDATE conversion_sessions SET status = 'active', converted_content_id = NULL"));
        QCOMPARE(await(fixture.service.confirm(fixture.session)), contentId);
        QCOMPARE(fixture.conversionCounts(), counts);
        QCOMPARE(fixture.tableCounts(), tables);
        // The repeat also puts the link back on the item, not only returns the id.
        QCOMPARE(fixture.storedItem(fixture.item.id)->convertedContentId, std::optional(contentId));
    }

    void anItemConvertedElsewhereCompletesTheSessionWithItsContent()
    {
        StartedConversion fixture;
        // Content that did not come from this session. The item is then marked as converted to it
        // by SQL, as a pull from another device could do, while the session stays active.
        const QString elsewhere = fixture.newItem(QStringLiteral("Made on the phone")).id;
        fixture.execute(QStringLiteral("UPDATE inbox_items SET status = 'converted', converted_content_id = '%1'")
                            .arg(elsewhere));
        QCOMPARE(await(fixture.service.confirm(fixture.session)), elsewhere);
        QCOMPARE(fixture.storedSession(fixture.session.id).convertedContentId, std::optional(elsewhere));
        // The last figure is 1 for the content made elsewhere; the confirm adopted it and added
        // none. It is 0 in the last test, where nothing is made.
        QCOMPARE(fixture.conversionCounts(), QStringLiteral("1,1,1"));
    }

    // Whatever stops the confirm, nothing of it stays: no content item, the item processing, the
    // session active, no outbox entry.
    void aFailedConfirmLeavesNothingHalfWritten_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("failure");
        QTest::newRow("session deleted by a pull") << "deleted session" << "state|" + conversion_failures::sessionMissing;
        // The expected words in angle brackets stand for the exception types caught below, as
        // these failures have no state or argument text to compare.
        QTest::newRow("stopped at the last write") << "last write fails" << "<database>";
        QTest::newRow("draft without a title") << "blank title" << "<validation>";
        QTest::newRow("another draft under the request id") << "conflict" << "<conflict>";
    }

    void aFailedConfirmLeavesNothingHalfWritten()
    {
        QFETCH(QString, setup);
        QFETCH(QString, failure);
        StartedConversion fixture;
        ConversionSession session = fixture.session;
        if (setup == u"deleted session") {
            fixture.deleteSessionRow(session.id);
        } else if (setup == u"last write fails") {
            // Lets the confirm get as far as updating the session, then aborts it, so the checks
            // below show whether the earlier writes are undone too. It is created after the first
            // draft, which is stored undisturbed.
            fixture.execute(QStringLiteral("CREATE TRIGGER stop_completion BEFORE UPDATE ON conversion_sessions "
                                           "BEGIN SELECT RAISE(ABORT, 'stopped'); END"));
        } else if (setup == u"blank title") {
            // A blank title can be saved as a revision; it is the confirm that refuses it.
            ContentDraft blank = session.currentRevision().draft;
            blank.title = QStringLiteral("  ");
            fixture.nextMoment();
            session = await(fixture.service.saveManual(session.id, blank));
        } else {
            fixture.nextMoment();
            // Makes content from the draft under the session's request id, then changes the title.
            // The confirm finds that id taken by a different draft, which is a conflict and not a
            // repeat.
            await(fixture.ingestion.createContentFromDraft(session.currentRevision().draft));
            ContentDraft other = session.currentRevision().draft;
            other.title = QStringLiteral("另一个");
            fixture.nextMoment();
            session = await(fixture.service.saveManual(session.id, other));
        }
        // Counted after the setup, because the conflict row has already made a content item and
        // two rows have added a revision.
        const QString counts = fixture.conversionCounts();
        const QStringList outbox = fixture.outbox();
        QString thrown;
        try {
            thrown = failureOf([&] { await(fixture.service.confirm(session)); });
        } catch (const ContentDraftValidationException&) {
            thrown = QStringLiteral("<validation>");
        } catch (const ContentIngestionConflictException&) {
            // The general handler comes last, so that it takes only what the two named ones have
            // left.
            thrown = QStringLiteral("<conflict>");
        } catch (const std::exception&) {
            thrown = QStringLiteral("<database>");
        }
        QCOMPARE(thrown, failure);
        QCOMPARE(fixture.conversionCounts(), counts);
        QCOMPARE(fixture.outbox(), outbox);
        QCOMPARE(fixture.storedItem(fixture.item.id)->status, InboxStatus::processing);
        QVERIFY(!fixture.storedItem(fixture.item.id)->convertedContentId);
        // A deleted session has no row to read back, so its status is checked only in the other
        // rows.
        if (setup != u"deleted session") {
            QCOMPARE(fixture.storedSession(session.id).status, ConversionSessionStatus::active);
        }
    }

    void aConfirmOfAGoneItemMakesNothing()
    {
        StartedConversion fixture;
        // Its delete waits for the push.
        QVERIFY(fixture.mark(SyncOperation::remove, fixture.item.id, SyncResourceType::inboxItem).recorded);
        QCOMPARE(failureOf([&] { await(fixture.service.confirm(fixture.session)); }),
                 "state|" + conversion_failures::inboxItemGone);
        // The session and its first revision are still there, and no content item was made.
        QCOMPARE(fixture.conversionCounts(), QStringLiteral("1,1,0"));
    }
};

CORVADI_TEST(InboxConversionServiceTest)
#include "inbox_conversion_service_test.moc"
