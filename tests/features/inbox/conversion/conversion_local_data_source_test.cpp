/*
 * Runs the conversion data source directly, inside the read and write jobs of a test database that
 * holds one inbox item of user A. Sessions go in through a helper that returns exactly what was
 * written, so each read can be compared with it by value. The tests cover which active session is
 * picked for an item, how a revision and its session row are written in one job, and that a
 * failing statement undoes the whole job. Every call carries a user id, and another user's id
 * neither finds nor changes a session.
 */
#include "core/database/sql_connection.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/planning/planning_fixture.h"
#include "features/sync/cloud_fixture.h"
#include "support/test_runner.h"

#include <QTest>

#include <SQLiteCpp/Exception.h>

namespace {

const DriftConversionLocalDataSource sessions;

const QString userA = PlanningDatabase::userA;
const QString inboxId = uuid(20);

// A database where user A has the sample inbox item.
struct Database : PlanningDatabase {
    Database()
    {
        write([](SqlConnection& sql) {
            InboxItem item = sampleInboxItem(inboxId);
            item.convertedContentId.reset();
            DriftInboxLocalDataSource().insert(sql, item);
        });
    }

    // An active session of the sample item with one revision, updated at `updatedSecond`.
    ConversionSession activeSession(int n, int updatedSecond) const
    {
        // Ids come from uuid(n), so each call on one database needs its own n.
        ConversionSession session = sampleSession(uuid(n), inboxId);
        session.status = ConversionSessionStatus::active;
        session.convertedContentId.reset();
        session.revisions.removeLast();
        // The sample's last revision was just removed and may have been the current one, so the
        // pointer is set to the one that remains.
        session.currentRevisionId = session.revisions.constFirst().id;
        session.updatedAt = sampleInstant(updatedSecond);
        write([session](SqlConnection& sql) { sessions.insert(sql, session); });
        return session;
    }

    std::optional<ConversionSession> active(const QString& userId = userA) const
    {
        return read([userId](SqlConnection& sql) { return sessions.readActiveForInbox(sql, inboxId, userId); });
    }
};

} // namespace

// Sessions and revisions as the conversion repository writes them.
class ConversionLocalDataSourceTest : public QObject {
    Q_OBJECT

private slots:
    void theActiveSessionIsTheOneUpdatedLast()
    {
        const Database db;
        db.activeSession(30, 100);
        const ConversionSession latest = db.activeSession(31, 200);
        // This session has the latest time, 300, but is closed. Time alone would pick it; with the
        // status counted too, session 31 at 200 wins over session 30 at 100.
        ConversionSession closed = db.activeSession(32, 300);
        closed.status = ConversionSessionStatus::cancelled;
        QVERIFY(db.write([closed](SqlConnection& sql) { return sessions.updateSession(sql, closed); }));
        QVERIFY(db.active() == latest);
        QVERIFY(!db.active(PlanningDatabase::userB));
    }

    // The cloud may hold such a session; it must not block the item's conversion or fail a read.
    void anActiveSessionWithoutARevisionIsPassedOver_data()
    {
        QTest::addColumn<QString>("breakage");
        // The test replaces %1 with the id of the session to break.
        QTest::newRow("no revisions") << "DELETE FROM draft_revisions WHERE session_id = '%1'";
        QTest::newRow("no current revision id") << "UPDATE conversion_sessions SET current_revision_id = NULL "
                                                   "WHERE id = '%1'";
    }

    void anActiveSessionWithoutARevisionIsPassedOver()
    {
        QFETCH(QString, breakage);
        const Database db;
        // With no session at all the lookup returns an empty optional and does not throw.
        QVERIFY(!db.active());
        const ConversionSession readable = db.activeSession(30, 100);
        // The broken session is the newer one, 200 against 100, so the lookup has to skip it and
        // go on to session 30 instead of stopping at the latest row.
        const ConversionSession broken = db.activeSession(31, 200);
        db.execute(breakage.arg(broken.id));
        QVERIFY(db.active() == readable);
    }

    void aRevisionIsAddedWithoutTouchingTheOthers()
    {
        const Database db;
        ConversionSession session = db.activeSession(30, 100);
        // Copying the first revision keeps its session id; the id, number, title and instruction
        // are then replaced.
        DraftRevision next = session.revisions.constFirst();
        next.id = uuid(40);
        next.revisionNumber = 2;
        next.draft.title = QStringLiteral("Second");
        next.instruction = QStringLiteral("更短");
        session.revisions.append(next);
        session.currentRevisionId = next.id;
        session.updatedAt = sampleInstant(300);
        // The revision goes in before the session row that names it as current, both in one job.
        const bool updated = db.write([&session, &next](SqlConnection& sql) {
            sessions.insertRevision(sql, userA, next);
            return sessions.updateSession(sql, session);
        });
        QVERIFY(updated);
        const auto stored = db.read([&session](SqlConnection& sql) {
            return sessions.readByIdForUser(sql, session.id, userA);
        });
        // The comparison covers the whole session, so it also shows that revision 1 came through
        // unchanged.
        QVERIFY(stored == session);

        // A number taken already is refused, and the job's other writes go with it.
        DraftRevision again = next;
        // Only the id is new. The number is still 2, so the clash is over the number within the
        // session.
        again.id = uuid(41);
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, db.write([&session, &again](SqlConnection& sql) {
            ConversionSession changed = session;
            changed.currentRevisionId = again.id;
            // The session row is changed first on purpose: the insert after it throws, and the
            // stored pointer must then still be next.id, not again.id.
            sessions.updateSession(sql, changed);
            sessions.insertRevision(sql, userA, again);
        }));
        QCOMPARE(db.rows("SELECT current_revision_id FROM conversion_sessions"), QStringList{next.id});
        QCOMPARE(db.rows("SELECT COUNT(*) FROM draft_revisions"), QStringList{"2"});

        ConversionSession strangers = session;
        // The session id exists but belongs to user A, so the update matches no row and reports
        // false.
        strangers.userId = PlanningDatabase::userB;
        QVERIFY(!db.write([&strangers](SqlConnection& sql) { return sessions.updateSession(sql, strangers); }));
    }
};

CORVADI_TEST(ConversionLocalDataSourceTest)
#include "conversion_local_data_source_test.moc"
