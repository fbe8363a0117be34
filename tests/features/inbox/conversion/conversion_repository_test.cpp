/*
 * Drives the conversion repository through a fixture that supplies the signed-in user, inbox
 * items, content items and a view of the stored rows and the outbox. A session starts with one
 * revision; later revisions and restores append to it, and completing or cancelling closes it. The
 * tests compare the returned session with the stored one, and check the outbox and row counts to
 * see that a refused or failed change left nothing behind. Failures are compared as text made of a
 * kind and a message, with a fixed text when nothing is thrown.
 */
#include "conversion_fixture.h"
#include "core/id/uuid_v7.h"
#include "features/inbox/conversion/repository/conversion_failures.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

// "number|source|instruction|title" per revision, and the current one's number.
QStringList revisionLines(const ConversionSession& session)
{
    QStringList lines;
    for (const DraftRevision& revision : session.revisions) {
        // The first arg fills %1 with the number. The second takes three strings and fills %2 to
        // %4 in one pass, so a percent sign in an instruction or title is not expanded again. A
        // missing instruction is printed as "-".
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(revision.revisionNumber)
                     .arg(toStorage(revision.source), revision.instruction.value_or(QStringLiteral("-")),
                          revision.draft.title);
    }
    // The current revision is looked up through the session, so a pointer that still named an
    // older revision would show here as a lower number.
    lines << QStringLiteral("current %1").arg(session.currentRevision().revisionNumber);
    return lines;
}

} // namespace

// Sessions and their numbered revisions for the signed-in user: each change one transaction with
// its outbox entry, and only an active session changes.
class ConversionRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void aNewSessionHoldsTheFirstDraftUnderTheSessionsRequestId()
    {
        ConversionFixture fixture;
        const InboxItem item = fixture.newInboxItem();
        const ConversionSession session = fixture.newSession(item.id);
        QVERIFY(isUuidV7(session.id));
        QCOMPARE(session.status, ConversionSessionStatus::active);
        // The first revision gets number 1, comes from the model and has no instruction, hence the
        // "-".
        QCOMPARE(revisionLines(session), (QStringList{"1|ai|-|Markets at dawn", "current 1"}));
        const ContentDraftOrigin origin = session.currentRevision().draft.origin;
        QCOMPARE(origin.sourceType, ContentSourceType::inbox);
        // The request id is built from the session's own id, while the source name below stays
        // that of the draft passed in.
        QCOMPARE(origin.sourceRequestId, std::optional(QStringLiteral("inbox-conversion:") + session.id));
        QCOMPARE(origin.sourceName, ConversionFixture::conversionDraft().origin.sourceName);
        QCOMPARE(sessionState(fixture.storedSession(session.id)), sessionState(session));
        // The outbox holds one entry for the session as a whole; the first revision gets no entry
        // of its own.
        QCOMPARE(fixture.outbox(), QStringList{"conversion_session|" + session.id + "|create|pending"});

        // The item's active session comes back and the new draft is dropped.
        const ConversionSession again = fixture.newSession(item.id, ConversionFixture::conversionDraft("Other"));
        QCOMPARE(sessionState(again), sessionState(session));
        // The first two counts are sessions and revisions. Both are still 1 after the second call,
        // so the draft titled "Other" was not stored.
        QCOMPARE(fixture.conversionCounts(), QStringLiteral("1,1,0"));
    }

    void aLocalUsersSessionHasReadableIds()
    {
        ConversionFixture fixture;
        // The sign-in comes first, because the repository works for the current user and the row
        // below belongs to the local one.
        fixture.signIn(RepositoryFixture::localUserId);
        fixture.execute(QStringLiteral("INSERT INTO inbox_items (id, user_id, type, title, summary, source_type, "
                                       "tags_json, status, created_at, updated_at) VALUES ('local-inbox-1', "
                                       "'local-user-a', 'idea', 'T', 'S', 'manual', '[]', 'unprocessed', 0, 0)"));
        const ConversionSession session = fixture.newSession(QStringLiteral("local-inbox-1"));
        // A local user's ids are a prefix with a suffix, unlike the UUIDv7 ids of the test above.
        QVERIFY(session.id.startsWith(u"conversion-"));
        QVERIFY(session.currentRevisionId.startsWith(u"revision-"));
        // Nothing is queued for a local user, though the session itself is created.
        QVERIFY(fixture.outbox().isEmpty());
    }

    void revisionsAreNumberedOnAndRestoresCopyTheirDraft()
    {
        ConversionFixture fixture;
        const ConversionSession first = fixture.newSession(fixture.newInboxItem().id);
        for (const QString& title : {QStringLiteral("Second"), QStringLiteral("Third"), QStringLiteral("Fourth")}) {
            fixture.nextMoment();
            // The instruction is stored without its outer spaces: "  shorter  " comes back as
            // "shorter" in the lines compared below.
            await(fixture.conversions.addRevision(first.id, ConversionFixture::conversionDraft(title),
                                                  QStringLiteral("  shorter  "), DraftRevisionSource::ai));
        }
        fixture.nextMoment();
        // An instruction of spaces only is stored as none, so revision 5 prints "-".
        const ConversionSession blank = await(fixture.conversions.addRevision(
            first.id, ConversionFixture::conversionDraft("Fifth"), QStringLiteral("  "), DraftRevisionSource::user));
        // Revisions are listed by ascending number, so index 1 is number 2.
        const DraftRevision second = blank.revisions.at(1);
        fixture.nextMoment();
        // Restoring does not move the pointer back to revision 2. It appends number 6 with source
        // user, an instruction that names version 2 and a copy of that draft, and makes 6 current,
        // so the history stays complete.
        const ConversionSession restored = await(fixture.conversions.restoreRevision(first.id, second.id));
        QCOMPARE(revisionLines(restored), (QStringList{"1|ai|-|Markets at dawn", "2|ai|shorter|Second",
                                                       "3|ai|shorter|Third", "4|ai|shorter|Fourth", "5|user|-|Fifth",
                                                       "6|user|恢复版本 2|Second", "current 6"}));
        QVERIFY(restored.currentRevision().draft == second.draft);
        QCOMPARE(sessionState(fixture.storedSession(first.id)), sessionState(restored));
        // Four added revisions and a restore leave the same single pending create entry; they add
        // no entries beside it.
        QCOMPARE(fixture.outbox(), QStringList{"conversion_session|" + first.id + "|create|pending"});

        // A revision id the session does not hold is refused, and the count after it still shows
        // six revisions.
        QCOMPARE(failureOf([&] { await(fixture.conversions.restoreRevision(first.id, QStringLiteral("nope"))); }),
                 "state|" + conversion_failures::foreignRevision);
        QCOMPARE(fixture.conversionCounts(), QStringLiteral("1,6,0"));
    }

    void statusChangesFollowTheStateMachine_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("status");
        // Repeating the same closing step is accepted without an error. For a completion that
        // holds only with the same content item; the next row, with another one, is refused.
        QTest::newRow("completed twice with one content item") << "complete A" << "complete A" << "<nothing thrown>"
                                                               << "completed|A";
        QTest::newRow("completed, then with another") << "complete A" << "complete B"
                                                      << "state|" + conversion_failures::statusLocked << "completed|A";
        QTest::newRow("completed, then cancelled") << "complete A" << "cancel" << "state|" + conversion_failures::statusLocked
                                                   << "completed|A";
        QTest::newRow("cancelled twice") << "cancel" << "cancel" << "<nothing thrown>" << "cancelled|-";
        QTest::newRow("cancelled, then completed") << "cancel" << "complete A"
                                                   << "state|" + conversion_failures::statusLocked << "cancelled|-";
        // A closed session refuses a new revision or a restore with a different message from that
        // for a change of status.
        QTest::newRow("cancelled, then revised") << "cancel" << "revise"
                                                 << "state|" + conversion_failures::noLongerActive << "cancelled|-";
        QTest::newRow("completed, then restored") << "complete A" << "restore"
                                                  << "state|" + conversion_failures::noLongerActive << "completed|A";
    }

    void statusChangesFollowTheStateMachine()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, failure);
        QFETCH(QString, status);
        ConversionFixture fixture;
        // Two real content items, so that completing with B can fail only because the session is
        // already tied to A.
        const QString a = fixture.newItem(QStringLiteral("A")).id;
        const QString b = fixture.newItem(QStringLiteral("B")).id;
        const ConversionSession session = fixture.newSession(fixture.newInboxItem().id);
        const auto run = [&](const QString& step) {
            // Each step gets a later moment, so a repeated step that wrote a new update time would
            // break the equality checked below.
            fixture.nextMoment();
            if (step.startsWith(u"complete")) {
                // The last letter of the step picks the content item: "complete A" uses a,
                // "complete B" uses b.
                await(fixture.conversions.complete(session.id, step.endsWith(u'A') ? a : b));
            } else if (step == u"cancel") {
                await(fixture.conversions.cancel(session.id));
            } else if (step == u"revise") {
                await(fixture.conversions.addRevision(session.id, ConversionFixture::conversionDraft(), std::nullopt,
                                                      DraftRevisionSource::ai));
            } else {
                // This id was valid when the session was created, so a refusal comes from the
                // closed session and not from an unknown revision.
                await(fixture.conversions.restoreRevision(session.id, session.currentRevisionId));
            }
        };
        run(first);
        const ConversionSession closed = fixture.storedSession(session.id);
        QCOMPARE(failureOf([&] { run(second); }), failure);
        const ConversionSession after = fixture.storedSession(session.id);
        // Whether the second step was accepted or refused, the stored session must equal the one
        // the first step left.
        QVERIFY(after == closed);
        // Only item A gets a letter. A session tied to B would print "-" and so fail the rows that
        // expect "completed|A".
        const QString content = after.convertedContentId == a ? QStringLiteral("A") : QStringLiteral("-");
        QCOMPARE(toStorage(after.status) + u'|' + content, status);
    }

    void aSessionGoneBeforeItsWriteIsNoSuccess_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("complete") << "complete";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("revise") << "revise";
    }

    // A pull may delete the session while the page still shows it.
    void aSessionGoneBeforeItsWriteIsNoSuccess()
    {
        QFETCH(QString, step);
        ConversionFixture fixture;
        // The content item exists, so the missing session is the only reason for "complete" to
        // fail.
        const QString contentId = fixture.newItem().id;
        const ConversionSession session = fixture.newSession(fixture.newInboxItem().id);
        fixture.deleteSessionRow(session.id);
        // Taken after the row is deleted, so any difference later comes from the step under test.
        const QString outbox = fixture.outbox().join(u';');
        QCOMPARE(failureOf([&] {
                     if (step == u"complete") {
                         await(fixture.conversions.complete(session.id, contentId));
                     } else if (step == u"cancel") {
                         await(fixture.conversions.cancel(session.id));
                     } else {
                         await(fixture.conversions.addRevision(session.id, ConversionFixture::conversionDraft(),
                                                               std::nullopt, DraftRevisionSource::user));
                     }
                 }),
                 "state|" + conversion_failures::sessionMissing);
        QCOMPARE(fixture.outbox().join(u';'), outbox);
    }

    void anotherUsersSessionIsNotThere()
    {
        ConversionFixture fixture;
        const ConversionSession session = fixture.newSession(fixture.newInboxItem().id);
        // The same repository object now acts for another user. Reads come back empty, and a
        // change fails just as it does for a session that does not exist.
        fixture.signIn(SyncFixture::otherUserId);
        QVERIFY(!await(fixture.conversions.getById(session.id)));
        QVERIFY(!await(fixture.conversions.getActiveForInbox(session.inboxItemId)));
        QCOMPARE(failureOf([&] { await(fixture.conversions.cancel(session.id)); }),
                 "state|" + conversion_failures::sessionMissing);
        fixture.signOut();
        // With nobody signed in even a read throws, where the other user above got an empty
        // result.
        QCOMPARE(failureOf([&] { await(fixture.conversions.getById(session.id)); }),
                 "state|" + UserSession::noCurrentUserMessage);
    }

    void aFailedOutboxWriteLeavesNoRevision()
    {
        ConversionFixture fixture;
        const ConversionSession session = fixture.newSession(fixture.newInboxItem().id);
        // Switched on only after the session exists, because creating it needs an outbox entry
        // too.
        fixture.failOutboxWrites();
        QVERIFY_THROWS_EXCEPTION(std::exception, await(fixture.conversions.addRevision(
                                                     session.id, ConversionFixture::conversionDraft("Lost"),
                                                     std::nullopt, DraftRevisionSource::user)));
        // The stored session still matches the one from before: the revision was rolled back
        // together with the failed entry.
        QCOMPARE(sessionState(fixture.storedSession(session.id)), sessionState(session));
        QVERIFY_THROWS_EXCEPTION(std::exception, fixture.newSession(fixture.newInboxItem().id));
        // Still the first session with its one revision, so neither attempt left a row.
        QCOMPARE(fixture.conversionCounts(), QStringLiteral("1,1,0"));
    }
};

CORVADI_TEST(ConversionRepositoryTest)
#include "conversion_repository_test.moc"
