/*
 * Tests the inbox and conversion data sources directly on a SQLite database, with a new one for
 * each test. The sources are given a connection for each call, inside a read or write job of the
 * database, and the user id decides which rows a call can reach. Tests compare whole objects read
 * back and also query the tables, since rows left behind would not show in the objects. Rows are
 * damaged with plain SQL where the data sources would not write such values themselves.
 */
#include "core/database/sql_connection.h"
#include "core/utils/errors.h"
#include "core/utils/json_fields.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/sync/cloud_fixture.h"
#include "support/test_runner.h"

#include <QTest>

#include <SQLiteCpp/Exception.h>

namespace {

// Both sources are constant and take the connection as an argument, so the tests can share them
// without carrying state from one database to the next.
const DriftInboxLocalDataSource inboxItems;
const DriftConversionLocalDataSource sessions;

const QString userA = PlanningDatabase::userA;
const QString userB = PlanningDatabase::userB;
const QString inboxId = uuid(20);
const QString sessionId = uuid(30);

// A database where user A has the content item the samples link to and the sample inbox item.
void insertSampleItem(const PlanningDatabase& db)
{
    db.write([](SqlConnection& sql) {
        insertContent(sql, uuid(902), userA);
        inboxItems.insert(sql, sampleInboxItem(inboxId));
    });
}

// Reads the sample item as the given user. An item that belongs to someone else comes back as
// nothing, the same as a missing one.
std::optional<InboxItem> readItem(const PlanningDatabase& db, const QString& userId = userA)
{
    return db.read([userId](SqlConnection& sql) { return inboxItems.readByIdForUser(sql, inboxId, userId); });
}

std::optional<ConversionSession> readSession(const PlanningDatabase& db, const QString& userId = userA)
{
    return db.read([userId](SqlConnection& sql) { return sessions.readByIdForUser(sql, sessionId, userId); });
}

// Returns whether the session was written; false means that the stored row belongs to another
// user.
bool replace(const PlanningDatabase& db, const ConversionSession& session)
{
    return db.write([&session](SqlConnection& sql) { return sessions.replaceFromRemote(sql, session); });
}

} // namespace

// The inbox and conversion tables as the sync engine reaches them, each row scoped by its owner.
class InboxLocalDataSourcesTest : public QObject {
    Q_OBJECT

private slots:
    void anInboxItemKeepsEveryField()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        QVERIFY(readItem(db) == sampleInboxItem(inboxId));
        QVERIFY(!readItem(db, userB));
        // Checks the stored form as well, because a wrong name written and read by the same
        // mapping would pass the comparison above.
        QCOMPARE(db.rows("SELECT tags_json, type, status FROM inbox_items"),
                 QStringList{QStringLiteral(R"(["food","市场"]|discussion_summary|processing)")});
    }

    void anInboxUpdateIsTheOwnersOnly()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        InboxItem changed = sampleInboxItem(inboxId);
        changed.title = QStringLiteral("Talk with Mei, again");
        // An absent text and an empty tag list are included because an update has to overwrite the
        // old values with them, not skip them.
        changed.conclusion.reset();
        changed.tags = {};
        changed.status = InboxStatus::archived;
        changed.updatedAt = sampleInstant(3600);
        // The owner's update succeeds and the stranger's reports false. The read below then shows
        // that the stranger's attempt changed nothing.
        QCOMPARE(ownerThenStrangerUpdates(db, changed,
                                          [](SqlConnection& sql, const InboxItem& item) {
                                              return inboxItems.updateForUser(sql, item);
                                          }),
                 std::pair(true, false));
        QVERIFY(readItem(db) == changed);
    }

    void storedTagsAndNamesAreReadTolerantlyButNotBrokenTags()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        // The tag 1 is a number and both names begin with a capital, so neither name matches a
        // known one.
        db.execute(QStringLiteral(R"(UPDATE inbox_items SET tags_json = '[1, "a"]', type = 'Reference', )"
                                  R"(status = 'Archived')"));
        const InboxItem item = readItem(db).value();
        // The number is read as the text "1", and the unknown names fall back to idea and
        // unprocessed instead of failing the read.
        QCOMPARE(item.tags, (QStringList{QStringLiteral("1"), QStringLiteral("a")}));
        QCOMPARE(item.type, InboxType::idea);
        QCOMPARE(item.status, InboxStatus::unprocessed);

        // Valid JSON of the wrong kind is a shape error, while text that isn't JSON, as in the
        // next case, is a format error. Reading either as an empty list would hide the loss of the
        // tags.
        db.execute(QStringLiteral(R"(UPDATE inbox_items SET tags_json = '{"a":1}')"));
        QVERIFY_THROWS_EXCEPTION(JsonShapeError, readItem(db));
        db.execute(QStringLiteral("UPDATE inbox_items SET tags_json = 'a, b'"));
        QVERIFY_THROWS_EXCEPTION(JsonFormatError, readItem(db));
    }

    void anInboxItemWithASessionCannotBeDeleted()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        QVERIFY(replace(db, sampleSession(sessionId, inboxId)));
        // The session still refers to the item, so the database refuses the plain delete. The read
        // afterwards confirms that the item is still there.
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, db.write([](SqlConnection& sql) {
            return inboxItems.deleteForUser(sql, inboxId, userA);
        }));
        QVERIFY(readItem(db));

        // In one job the stranger's delete finds nothing, the owner's removes the session, and a
        // repeat finds nothing again.
        const QList<bool> sessionDeletes = db.write([](SqlConnection& sql) {
            return QList<bool>{sessions.deleteForUser(sql, sessionId, userB), sessions.deleteForUser(sql, sessionId, userA),
                               sessions.deleteForUser(sql, sessionId, userA)};
        });
        QCOMPARE(sessionDeletes, (QList<bool>{false, true, false}));
        // The revisions go with their session. With no session left, the item itself can now be
        // deleted.
        QVERIFY(db.rows("SELECT id FROM draft_revisions").isEmpty());
        QCOMPARE(strangerThenOwnerTwiceDeletes(db, inboxItems, inboxId), (QList<bool>{false, true, false}));
    }

    void anInboxItemGoesWithItsSessionsWhenAskedTo()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        QVERIFY(replace(db, sampleSession(sessionId, inboxId)));
        QVERIFY(replace(db, sampleSession(uuid(31), inboxId)));
        // For a stranger the whole call must do nothing: removing the sessions before checking the
        // item's owner would lose them, so both are counted afterwards.
        const auto strangers = db.write([](SqlConnection& sql) {
            return inboxItems.deleteWithDependentsForUser(sql, inboxId, userB);
        });
        QVERIFY(!strangers.deleted);
        QVERIFY(strangers.removedSessionIds.isEmpty());
        QCOMPARE(db.rows("SELECT COUNT(*) FROM conversion_sessions"), QStringList{QStringLiteral("2")});

        const auto owners = db.write([](SqlConnection& sql) {
            return inboxItems.deleteWithDependentsForUser(sql, inboxId, userA);
        });
        QVERIFY(owners.deleted);
        // Compared as sets because the order of the removed ids isn't part of what is promised.
        QCOMPARE(QSet<QString>(owners.removedSessionIds.begin(), owners.removedSessionIds.end()),
                 (QSet<QString>{sessionId, uuid(31)}));
        QVERIFY(!readItem(db));
        QVERIFY(db.rows("SELECT id FROM conversion_sessions").isEmpty());
        QVERIFY(db.rows("SELECT id FROM draft_revisions").isEmpty());
    }

    void aSessionIsReplacedAsTheCloudHoldsIt()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        ConversionSession session = sampleSession(sessionId, inboxId);
        QVERIFY(replace(db, session));
        QVERIFY(readSession(db) == session);
        QVERIFY(!readSession(db, userB));

        // Fewer revisions than stored: exactly the received ones remain.
        session.revisions.removeFirst();
        session.status = ConversionSessionStatus::cancelled;
        session.convertedContentId.reset();
        session.updatedAt = sampleInstant(7200);
        // The second replace has to update the session's own fields, clear its content link and
        // delete the revision that is no longer received.
        QVERIFY(replace(db, session));
        QVERIFY(readSession(db) == session);
        QCOMPARE(db.rows("SELECT id FROM draft_revisions"), QStringList{sessionId + QStringLiteral("-r2")});
    }

    void aRevisionNeverLandsUnderAnotherSession()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        ConversionSession session = sampleSession(sessionId, inboxId);
        // The revision names a different session than the one that carries it. The carrying
        // session's id is what gets stored, so both revisions are found under it.
        session.revisions[1].sessionId = QStringLiteral("someone-elses-session");
        QVERIFY(replace(db, session));
        QCOMPARE(db.rows("SELECT DISTINCT session_id FROM draft_revisions"), QStringList{sessionId});
        QCOMPARE(readSession(db).value().revisions.size(), 2);
    }

    void anotherUsersSessionIsLeftAlone()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        const ConversionSession mine = sampleSession(sessionId, inboxId);
        QVERIFY(replace(db, mine));
        ConversionSession theirs = sampleSession(sessionId, inboxId, userB);
        // The same session id arrives for user B, with no revisions. A replace that cleared the
        // old revisions before checking the owner would empty user A's session here.
        theirs.revisions.clear();
        // The refusal is a false result and not an exception.
        QVERIFY(!replace(db, theirs));
        QVERIFY(readSession(db) == mine);
        QCOMPARE(db.rows("SELECT DISTINCT user_id FROM conversion_sessions"), QStringList{userA});
    }

    void aReplaceThatFailsWritesNothing()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        ConversionSession session = sampleSession(sessionId, inboxId);
        // Gives the second revision the number 1, which the database refuses within one session,
        // so the failure comes partway through the replace.
        session.revisions[1].revisionNumber = 1;
        // The caller's job goes on after the failure: what the replace wrote is rolled back alone.
        const bool refused = db.write([&session](SqlConnection& sql) {
            try {
                sessions.replaceFromRemote(sql, session);
            } catch (const SQLite::Exception&) {
                return true;
            }
            return false;
        });
        // The exception was caught inside the job, so the job itself ended normally. The empty
        // tables therefore come from the replace undoing its own work, including the session row.
        QVERIFY(refused);
        QVERIFY(db.rows("SELECT id FROM conversion_sessions").isEmpty());
        QVERIFY(db.rows("SELECT id FROM draft_revisions").isEmpty());
    }

    void aSessionWithoutACurrentRevisionCannotBeRead()
    {
        const PlanningDatabase db;
        insertSampleItem(db);
        QVERIFY(replace(db, sampleSession(sessionId, inboxId)));
        // The revisions are still stored; only the pointer to the current one is gone, and that is
        // enough to make the session unreadable.
        db.execute(QStringLiteral("UPDATE conversion_sessions SET current_revision_id = NULL"));
        QCOMPARE(messageOf<StateError>([&] { readSession(db); }),
                 QStringLiteral("Conversion session has no current revision."));

        ConversionSession bare = sampleSession(sessionId, inboxId);
        bare.revisions.clear();
        // A session without revisions is accepted when written and fails only when read, with the
        // same message.
        QVERIFY(replace(db, bare));
        QCOMPARE(messageOf<StateError>([&] { readSession(db); }),
                 QStringLiteral("Conversion session has no current revision."));

        // Replacing the session again makes it readable, so the error below can only come from the
        // damaged draft, whose topics are a string.
        QVERIFY(replace(db, sampleSession(sessionId, inboxId)));
        db.execute(QStringLiteral(R"(UPDATE draft_revisions SET draft_json = '{"topics":"a"}')"));
        QVERIFY_THROWS_EXCEPTION(JsonShapeError, readSession(db));
    }
};

CORVADI_TEST(InboxLocalDataSourcesTest)
#include "inbox_local_data_sources_test.moc"
