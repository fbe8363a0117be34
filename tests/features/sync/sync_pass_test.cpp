/*
 * Runs whole sync passes against a scripted push, pull and token renewal and a clock moved by
 * hand, and checks what a pass pushes, pulls, announces and schedules. A test signs a user in,
 * stores pending or failed records, sets how push, pull or renewal behave, and then asks for a
 * pass. The pass checks the session first, pushes the due records in order, pulls, and at its end
 * announces the changed data kinds and sets one follow-up timer. The fixture holds the state the
 * steps share, so its behaviour has to be set before the pass that should meet it.
 */
#include "core/id/uuid_v7.h"
#include "core/network/auth_exception.h"
#include "features/content/model/content_data_kinds.h"
#include "features/inbox/model/inbox_data_kind.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/sync/service/sync_backoff.h"
#include "features/tasks/model/task_data_kind.h"
#include "support/test_runner.h"
#include "sync_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

using Scenario = void (*)(SyncFixture&);
using Next = SyncPushResult::Next;

// Wraps an exception so that the scripted pull can hold failures of different types in one list.
// The type is kept, which matters because a pass treats an AuthException differently from a
// std::runtime_error.
template <typename Failure>
std::exception_ptr failureOf(Failure failure)
{
    return std::make_exception_ptr(std::move(failure));
}

// A renewal that meets no network. The co_return after the throw is never reached, but it makes
// the function a coroutine: the exception is then held in the task and comes out where the pass
// awaits it, instead of at the call.
QCoro::Task<bool> offline()
{
    throw AuthException(QStringLiteral("network_unavailable"));
    co_return false;
}

// A renewal answered with no: the pass takes false as the end of the session, counts an expiry and
// signs the user out.
QCoro::Task<bool> refused()
{
    co_return false;
}

// A renewal that succeeds. The tests using it leave hasToken returning false, so the pass has to
// go on from this answer.
QCoro::Task<bool> renewed()
{
    co_return true;
}

// A renewal that fails with neither an answer nor an AuthException, so the pass can read it
// neither as an ended session nor as a missing network.
QCoro::Task<bool> brokenKeychain()
{
    throw std::runtime_error("the keychain is locked");
    co_return false;
}

// A pending update of a record that already failed `attempts` times, the last time `ago`.
SyncRecord retried(SyncFixture& fixture, int attempts, std::chrono::milliseconds ago, const QString& code)
{
    SyncRecord record = fixture.pendingRecord(SyncResourceType::task, SyncOperation::update, 1h);
    record.serverVersion = 2;
    record.attemptCount = attempts;
    // Together with the attempt count this decides whether the record is due: after 3 attempts the
    // backoff is 2 s, so a last attempt 1 s ago keeps it waiting, while one 3 s ago lets it go.
    record.lastAttemptAt = fixture.clock->now() - ago;
    record.lastErrorCode = code;
    return record;
}

} // namespace

// Lets a test table hold a Scenario in a column. It has to stand outside the unnamed namespace,
// because the macro specialises a Qt template at global scope. The rows convert their lambdas to
// Scenario explicitly, which works only while they capture nothing.
Q_DECLARE_METATYPE(Scenario)

class SyncPassTest : public QObject {
    Q_OBJECT

private slots:
    // Two passes are requested at once and the first is held inside its push by the gate. The
    // second has to wait for it, and the pull failure of the first has to reach only the caller of
    // the first.
    void passesRunOneAfterAnotherEachEndingWithItsOwn()
    {
        SyncFixture fixture;
        fixture.signIn();
        const SyncRecord task = fixture.pendingRecord(SyncResourceType::task, SyncOperation::create);
        fixture.insert(task);
        auto gate = std::make_shared<Completer<bool>>();
        fixture.push->gate = gate;
        // One failure for two pulls: the first pull uses it up, so the second pass can end well.
        fixture.pull->failures = {failureOf(std::runtime_error("the feed page is malformed"))};

        Started<void> first(fixture.sync().syncNow());
        Started<void> second(fixture.sync().syncNow());
        QTRY_COMPARE(fixture.push->pushed.size(), 1);
        fixture.drainJobs(); // a second pass running alongside would have pushed the record again by now
        QCOMPARE(fixture.push->pushed.size(), 1);
        // The second request is still open while the first pass is held, so it was neither dropped
        // nor answered together with the first.
        QVERIFY(!second.done());

        gate->complete(true);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, first.result());
        second.result(); // the failure of the first does not reach the second
        QCOMPARE(fixture.pull->calls, 2);
        QCOMPARE(fixture.push->pushed, QStringList(task.resourceId)); // synced by the first pass
    }

    // What a pass does before its first push, by session and token. A refused renewal ends the
    // session: one expiry and nobody signed in. A missing network says nothing about the session,
    // so the user stays signed in and a follow-up is set.
    void readiness_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<bool>("pushes");
        QTest::addColumn<int>("refreshes");
        QTest::addColumn<int>("expiries");
        QTest::addColumn<bool>("followUp");
        QTest::addColumn<bool>("signedIn");

        QTest::newRow("nobody signed in") << Scenario([](SyncFixture& fixture) { fixture.signOut(); }) << false
                                          << 0 << 0 << false << false;
        QTest::newRow("token held") << Scenario([](SyncFixture&) {}) << true << 0 << 0 << false << true;
        QTest::newRow("no token, renewed") << Scenario([](SyncFixture& fixture) { fixture.hasToken = [] { return false; }; })
                                           << true << 1 << 0 << false << true;
        QTest::newRow("no token, renewal refused") << Scenario([](SyncFixture& fixture) {
            fixture.hasToken = [] { return false; };
            fixture.refresh = refused;
        }) << false << 1 << 1 << false << false;
        QTest::newRow("no token, no network") << Scenario([](SyncFixture& fixture) {
            fixture.hasToken = [] { return false; };
            fixture.refresh = offline;
        }) << false << 1 << 0 << true << true;
    }

    void readiness()
    {
        QFETCH(Scenario, scenario);
        QFETCH(bool, pushes);
        QFETCH(int, refreshes);
        QFETCH(int, expiries);
        QFETCH(bool, followUp);
        QFETCH(bool, signedIn);
        SyncFixture fixture;
        fixture.signIn();
        fixture.insert(fixture.pendingRecord(SyncResourceType::project, SyncOperation::create));
        // Runs after the sign-in and the insert, so that a scenario can undo the sign-in while a
        // record is still waiting to be pushed.
        scenario(fixture);

        await(fixture.sync().syncNow());
        QCOMPARE(!fixture.push->pushed.isEmpty(), pushes);
        // A pass that is not ready skips the pull as well as the push.
        QCOMPARE(fixture.pull->calls, pushes ? 1 : 0);
        QCOMPARE(fixture.refreshes, refreshes);
        QCOMPARE(fixture.expiries, expiries);
        QCOMPARE(fixture.session.currentUser().has_value(), signedIn);
        QCOMPARE(fixture.clock->nextDue(),
                 followUp ? std::optional(fixture.clock->now() + 500ms) : std::optional<Instant>());
    }

    // An unexpected failure of the renewal reaches the caller and does not block later passes. The
    // single expiry at the end comes from the refused renewal, which shows that the broken one did
    // not end the session.
    void aRenewalFailingOtherwiseFailsThePass()
    {
        SyncFixture fixture;
        fixture.signIn();
        fixture.hasToken = [] { return false; };
        fixture.refresh = brokenKeychain;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, await(fixture.sync().syncNow()));
        QCOMPARE(fixture.pull->calls, 0);
        fixture.refresh = refused;
        await(fixture.sync().syncNow());
        QCOMPARE(fixture.expiries, 1);
    }

    void offlinePassesFollowUpEvery500msUntilOnline()
    {
        SyncFixture fixture;
        fixture.signIn();
        fixture.hasToken = [] { return false; };
        fixture.refresh = offline;
        for (int request = 0; request < 10; ++request) {
            await(fixture.sync().syncNow());
        }
        QCOMPARE(fixture.refreshes, 10);
        // One follow-up chain, not one per request.
        for (int tick = 1; tick <= 4; ++tick) {
            // Ten requests made ten renewals but left one timer, so the first tick brings the
            // count to 11 and the fourth to 14. A timer for each request would make it jump by ten
            // at the first tick.
            fixture.clock->advance(500ms);
            QCOMPARE(fixture.refreshes, 10 + tick);
            QCOMPARE(fixture.clock->nextDue(), fixture.clock->now() + 500ms);
        }

        // Once a renewal succeeds the pass gets as far as the pull, and the chain ends because
        // nothing asks for another follow-up.
        fixture.refresh = renewed;
        fixture.clock->advance(500ms);
        QTRY_COMPARE(fixture.pull->calls, 1);
        QCOMPARE(fixture.clock->nextDue(), std::nullopt);
    }

    void reopening_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("reopened");
        // Gateway failures (502, 504) say nothing about the request, like 500 and 503.
        for (const char* code : {"http_429", "http_500", "http_502", "http_503", "http_504", "timeout",
                                 "connection_error", "network_unavailable", "missing_access_token"}) {
            QTest::newRow(code) << code << true;
        }
        // Answers about the request itself, which would be the same next time. http_501 is among
        // them, so the rule goes by single codes and not by the whole 5xx range.
        for (const char* code : {"http_400", "http_404", "validation_failed", "missing_version", "http_501"}) {
            QTest::newRow(code) << code << false;
        }
    }

    // A requested pass turns a failed record back to pending when its last error may have passed,
    // and pushes it in the same pass. The push leaves the row alone, so the row read afterwards
    // shows just what the reopening wrote.
    void reopening()
    {
        QFETCH(QString, code);
        QFETCH(bool, reopened);
        SyncFixture fixture;
        fixture.signIn();
        fixture.push->behaviour = fixture.leavePush();
        SyncRecord failed = retried(fixture, 5, 1min, code);
        failed.syncStatus = SyncStatus::failed;
        fixture.insert(failed);

        await(fixture.sync().syncNow());
        const SyncRecord after = *fixture.record(failed);
        if (!reopened) {
            // The whole record is compared, so a record that stays failed may not even get a new
            // update time.
            QCOMPARE(after, failed);
            QVERIFY(fixture.push->pushed.isEmpty());
            return;
        }
        // The attempt count goes back to 0, so the five earlier failures cause no wait. The time
        // of the last attempt stays, as does everything else not named here.
        QCOMPARE(after, failed.copyWith(fixture.clock->now(), {.syncStatus = SyncStatus::pending, .attemptCount = 0,
                                                               .clearLastErrorCode = true}));
        QCOMPARE(fixture.push->pushed, QStringList(failed.resourceId));
    }

    // The wait starts at 500 ms and doubles with each attempt after the first, up to 30 s: 6
    // attempts give 500 * 32 = 16000 ms, and 7 would give 32000, which is cut to 30000. Zero and
    // negative counts give the shortest wait. At 40 attempts plain doubling would be far beyond 32
    // bits, so the cap has to hold there too.
    void backoff_data()
    {
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("milliseconds");
        const QList<std::pair<int, int>> table{{0, 500},    {1, 500},    {2, 1000},   {3, 2000},  {4, 4000},
                                               {5, 8000},   {6, 16000},  {7, 30000},  {16, 30000}, {17, 30000},
                                               {40, 30000}, {-1, 500}};
        for (const auto& [attempts, milliseconds] : table) {
            QTest::addRow("%d attempts", attempts) << attempts << milliseconds;
        }
    }

    void backoff()
    {
        QFETCH(int, attempts);
        QFETCH(int, milliseconds);
        QCOMPARE(syncBackoff(attempts), std::chrono::milliseconds(milliseconds));
    }

    // A record still in its backoff is passed over, but the pass pulls all the same and sets a
    // follow-up to come back for it.
    void aRecordNotDueIsPushedByTheFollowUp()
    {
        SyncFixture fixture;
        fixture.signIn();
        const SyncRecord waiting = retried(fixture, 3, 1s, QStringLiteral("http_503"));
        SyncRecord failed = retried(fixture, 5, 1min, QStringLiteral("http_500"));
        failed.resourceId = createUuidV7(fixture.clock->now() - 2h);
        failed.syncStatus = SyncStatus::failed;
        fixture.insert(waiting);
        await(fixture.sync().syncNow());
        // Stored only after the requested pass, which would have reopened it because of its
        // http_500. Now only the follow-up can meet it.
        fixture.insert(failed);
        QVERIFY(fixture.push->pushed.isEmpty());
        QCOMPARE(fixture.pull->calls, 1);
        // The follow-up is set a full backoff from now, 2 s for 3 attempts, and not the 1 s that
        // is left of it. When it fires, the last attempt is 3 s old and the record is due.
        QCOMPARE(fixture.clock->nextDue(), fixture.clock->now() + 2s);

        // Stops 1 ms short, to show that the timer has neither fired early nor been moved.
        fixture.clock->advance(1999ms);
        QCOMPARE(fixture.clock->nextDue(), fixture.clock->now() + 1ms);
        fixture.clock->advance(1ms);
        QTRY_COMPARE(fixture.pull->calls, 2);
        QCOMPARE(fixture.push->pushed, QStringList(waiting.resourceId));
        QCOMPARE(fixture.record(failed)->syncStatus, SyncStatus::failed); // follow-ups reopen nothing
    }

    // Follow-ups asked for by different passes share one timer. An earlier time replaces a later
    // one, and a later time leaves the earlier one in place.
    void theEarliestFollowUpWins()
    {
        SyncFixture fixture;
        fixture.signIn();
        const SyncRecord task = fixture.pendingRecord(SyncResourceType::task, SyncOperation::update);
        fixture.insert(task);
        // The push leaves the record pending, so each pass pushes it again and asks for the
        // follow-up given here.
        fixture.push->behaviour = fixture.leavePush({Next::goOn, 4s});
        await(fixture.sync().syncNow());
        QCOMPARE(fixture.clock->nextDue(), fixture.clock->now() + 4s);

        fixture.clock->advance(1s);
        fixture.push->behaviour = fixture.leavePush({Next::goOn, 500ms});
        await(fixture.sync().syncNow());
        QCOMPARE(fixture.clock->nextDue(), fixture.clock->now() + 500ms);

        fixture.push->behaviour = fixture.leavePush({Next::goOn, 8s});
        await(fixture.sync().syncNow());
        // The clock has not moved since the last check, so this is the same instant as before: the
        // 8 s asked for now did not push it back.
        QCOMPARE(fixture.clock->nextDue(), fixture.clock->now() + 500ms);
        QCOMPARE(fixture.clock->activeTimers(), 1);

        fixture.clock->advance(500ms);
        // Three requested passes and the follow-up make four pulls. The follow-up's own push still
        // asks for 8 s, and with the earlier timer gone that time is now taken.
        QTRY_COMPARE(fixture.pull->calls, 4);
        QCOMPARE(fixture.clock->nextDue(), fixture.clock->now() + 8s);
    }

    // Each failed push raises the attempt count before the wait is worked out: 500 ms after the
    // first, 1000 after the second, 2000 after the third. The fourth push, made by the last
    // follow-up, leaves the count at 4.
    void retriedPushesFollowUpWithTheirBackoff()
    {
        SyncFixture fixture;
        fixture.signIn();
        const SyncRecord task = fixture.pendingRecord(SyncResourceType::task, SyncOperation::update);
        fixture.insert(task);
        fixture.push->behaviour = fixture.retryPush(QStringLiteral("http_503"));
        await(fixture.sync().syncNow());
        for (const auto wait : {500ms, 1000ms, 2000ms}) {
            QCOMPARE(fixture.clock->nextDue(), fixture.clock->now() + wait);
            const int pushes = int(fixture.push->pushed.size());
            fixture.clock->advance(wait);
            QTRY_COMPARE(fixture.push->pushed.size(), pushes + 1);
            // A pass pulls after its pushes even when a push is to be retried, so the pulls keep
            // step with the pushes.
            QTRY_COMPARE(fixture.pull->calls, pushes + 1);
        }
        QCOMPARE(fixture.record(task)->attemptCount, 4);
    }

    // An abort leaves the second record unpushed and skips the pull. The wait asked for by the
    // aborted push is not set as a timer but kept for the next pass.
    void anAbortedPushEndsThePassButKeepsItsFollowUp()
    {
        SyncFixture fixture;
        fixture.signIn();
        const auto [first, second] = fixture.insertProjectAndTask();
        fixture.push->behaviour = fixture.retryPush(QStringLiteral("network_unavailable"), Next::abort);
        await(fixture.sync().syncNow());
        QCOMPARE(fixture.push->pushed, QStringList(first.resourceId));
        QCOMPARE(fixture.pull->calls, 0);
        QCOMPARE(fixture.clock->nextDue(), std::nullopt); // remembered for the next pass's end

        fixture.push->behaviour = fixture.leavePush();
        fixture.clock->advance(1min);
        await(fixture.sync().syncNow());
        // This pass's own push asks for no follow-up, so the 500 ms come from the aborted one.
        // They count from the end of this pass, although a minute has gone by since the abort.
        QCOMPARE(fixture.clock->nextDue(), fixture.clock->now() + 500ms);
    }

    // Creates and updates go from parent to child, as project, milestone, task; deletes go from
    // child to parent, as task, milestone, project. Without this a child could reach the cloud
    // before the parent it refers to, or a parent could be deleted while it still has children.
    void pushOrderPutsParentsFirstAndChildrenFirstOnDelete()
    {
        SyncFixture fixture;
        fixture.signIn();
        // Leaves the rows as they are, so the pushed list shows only the order the pass chose.
        fixture.push->behaviour = fixture.leavePush();
        using Op = SyncOperation;
        namespace kind = SyncResourceType;
        const QString unknown = QStringLiteral("note");
        // In push order: by rank, then oldest first.
        const QList<std::tuple<QString, SyncOperation, int>> order{
            {kind::task, Op::remove, 10},
            {kind::project, Op::create, 5},
            {kind::content, Op::update, 9},
            {kind::milestone, Op::remove, 3},
            {kind::platformPublication, Op::create, 8},
            {kind::platformPublication, Op::remove, 2},
            {kind::milestone, Op::create, 9},
            {kind::content, Op::remove, 1},
            {kind::task, Op::create, 9},
            {kind::project, Op::remove, 1},
            {kind::inboxItem, Op::update, 9},
            {unknown, Op::remove, 2},
            {kind::conversionSession, Op::update, 9},
            {unknown, Op::update, 9},
        };
        QStringList expected;
        for (const auto& [type, operation, age] : order) {
            const SyncRecord record = fixture.pendingRecord(type, operation, std::chrono::seconds(age));
            expected.append(record.resourceId);
            fixture.insert(record);
        }
        await(fixture.sync().syncNow());
        QCOMPARE(fixture.push->pushed, expected);
    }

    // A pass announces what it changed in what views show, once, while the same user is signed in.
    void aPassAnnouncesWhatItChanged_data()
    {
        // An empty set in the last column stands for no signal at all, not for a signal with an
        // empty set.
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<QString>("pushedType");
        QTest::addColumn<DataKinds>("announced");
        QTest::newRow("nothing changed") << Scenario([](SyncFixture& fixture) {
            fixture.push->behaviour = fixture.leavePush();
        }) << SyncResourceType::content << DataKinds();
        QTest::newRow("a push synced a content item") << Scenario([](SyncFixture&) {})
                                                      << SyncResourceType::content
                                                      << DataKinds{contentSyncStatusDataKind};
        // The material library shows each item's sync status.
        QTest::newRow("a push synced an inbox item") << Scenario([](SyncFixture&) {})
                                                     << SyncResourceType::inboxItem
                                                     << DataKinds{inboxSyncStatusDataKind};
        // No view shows a task's status, and its row stays as it was.
        QTest::newRow("a push synced a task") << Scenario([](SyncFixture&) {}) << SyncResourceType::task
                                              << DataKinds();
        // The third field of a push result names the kinds whose rows the push changed beyond the
        // record's own status. They are announced even for a task, whose status alone is not.
        QTest::newRow("a push's follow-up changed a row") << Scenario([](SyncFixture& fixture) {
            fixture.push->behaviour = fixture.leavePush(SyncPushResult{Next::goOn, std::nullopt, {projectDataKind}});
        }) << SyncResourceType::task << DataKinds{projectDataKind};
        // A push to be retried leaves the record pending, so the status a view shows is the same
        // as before.
        QTest::newRow("a retried push") << Scenario([](SyncFixture& fixture) {
            fixture.push->behaviour = fixture.retryPush(QStringLiteral("http_503"));
        }) << SyncResourceType::content << DataKinds();
        // The record is handed on already marked failed, so that the retry stores that status. The
        // move from pending to failed can be seen in a view, unlike a retry that stays pending.
        QTest::newRow("a failed push") << Scenario([](SyncFixture& fixture) {
            fixture.push->behaviour = [&fixture](SyncRecord record) {
                return fixture.retryPush(QStringLiteral("http_400"))(
                    record.copyWith(record.updatedAt, {.syncStatus = SyncStatus::failed}));
            };
        }) << SyncResourceType::content << DataKinds{contentSyncStatusDataKind};
        QTest::newRow("the pull applied changes") << Scenario([](SyncFixture& fixture) {
            fixture.push->behaviour = fixture.leavePush();
            fixture.pull->changes = {taskDataKind, projectDataKind};
        }) << SyncResourceType::content << DataKinds{taskDataKind, projectDataKind};
        QTest::newRow("both") << Scenario([](SyncFixture& fixture) {
            fixture.pull->changes = {taskDataKind};
        }) << SyncResourceType::content << DataKinds{taskDataKind, contentSyncStatusDataKind};
        // An AuthException other than an expired session ends the pull without failing the pass:
        // the caller sees no exception, and what the push changed before it is still announced.
        QTest::newRow("the pull was refused") << Scenario([](SyncFixture& fixture) {
            fixture.pull->failures = {failureOf(AuthException(QStringLiteral("ostrel_response_invalid")))};
        }) << SyncResourceType::content << DataKinds{contentSyncStatusDataKind};
        // The user leaves while the pull runs. Everything the pass changed is then kept back, the
        // status set by the push before the sign-out included.
        QTest::newRow("signed out during the pass") << Scenario([](SyncFixture& fixture) {
            fixture.pull->changes = {taskDataKind};
            fixture.pull->during = [&fixture] { return fixture.session.clear(); };
        }) << SyncResourceType::content << DataKinds();
        // Somebody is signed in at the end, but not the user the pass began with, so checking only
        // that a user is there would not be enough.
        QTest::newRow("another user during the pass") << Scenario([](SyncFixture& fixture) {
            fixture.pull->changes = {taskDataKind};
            fixture.pull->during = [&fixture] {
                return fixture.session.adoptCloudUser(LocalUser{SyncFixture::otherUserId, "Bo", "B"});
            };
        }) << SyncResourceType::content << DataKinds();
    }

    void aPassAnnouncesWhatItChanged()
    {
        QFETCH(Scenario, scenario);
        QFETCH(QString, pushedType);
        QFETCH(DataKinds, announced);
        SyncFixture fixture;
        fixture.signIn();
        fixture.insert(fixture.pendingRecord(pushedType, SyncOperation::update));
        scenario(fixture);
        // Set up after the insert and the scenario, so that only signals from the pass are
        // counted.
        QSignalSpy changed(&fixture.changes, &DataChanges::changed);
        await(fixture.sync().syncNow());
        QCOMPARE(fixture.pull->calls, 1);
        // Changes from push and pull arrive as one signal with both sets joined, as the row "both"
        // shows.
        QCOMPARE(changed.size(), announced.isEmpty() ? 0 : 1);
        if (!announced.isEmpty()) {
            QCOMPARE(changed.constFirst().constFirst().value<DataKinds>(), announced);
        }
    }

    void anExpiredSessionStopsUntilSomeoneSignsIn_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("pulls");
        // Met at the first record, the expiry stops the pass there: one push, no pull.
        QTest::newRow("met by the push") << Scenario([](SyncFixture& fixture) {
            fixture.push->behaviour = fixture.leavePush({Next::sessionExpired, {}});
        }) << 0;
        // Both records are pushed before the pull meets the expiry, hence two pushes and one pull.
        // The changes listed for the pull must not be announced, because the session has ended.
        QTest::newRow("met by the pull") << Scenario([](SyncFixture& fixture) {
            fixture.pull->changes = {taskDataKind};
            fixture.pull->failures = {failureOf(AuthException(QStringLiteral("session_expired")))};
        }) << 1;
    }

    void anExpiredSessionStopsUntilSomeoneSignsIn()
    {
        QFETCH(Scenario, scenario);
        QFETCH(int, pulls);
        SyncFixture fixture;
        fixture.signIn();
        const auto [first, second] = fixture.insertProjectAndTask();
        scenario(fixture);
        QSignalSpy announced(&fixture.changes, &DataChanges::changed);

        await(fixture.sync().syncNow());
        QCOMPARE(fixture.expiries, 1);
        QCOMPARE(fixture.session.currentUser(), std::nullopt);
        QCOMPARE(fixture.pull->calls, pulls);
        QCOMPARE(fixture.push->pushed.size(), pulls == 0 ? 1 : 2);
        QCOMPARE(announced.size(), 0);
        QCOMPARE(fixture.clock->nextDue(), std::nullopt);

        // Recording goes on while stopped; the next sign-in lifts the stop.
        const QString edited = createUuidV7();
        // The change is recorded with nobody signed in, and the checks below show it pushed for
        // whoever signs in next, here a different user.
        QVERIFY(fixture.mark(SyncOperation::create, edited, SyncResourceType::content).recorded);
        fixture.push->behaviour = fixture.acceptPush();
        fixture.pull->failures.clear();
        fixture.signIn(SyncFixture::otherUserId);
        await(fixture.sync().syncNow());
        QCOMPARE(fixture.push->users.last(), SyncFixture::otherUserId);
        QCOMPARE(fixture.record(SyncResourceType::content, edited)->syncStatus, SyncStatus::synced);
        QCOMPARE(announced.size(), 1);
    }

    // Disposal cancels the waiting follow-up and makes later requests end without pushing or
    // pulling. Local changes are still recorded afterwards.
    void disposeStopsForGood()
    {
        SyncFixture fixture;
        fixture.signIn();
        const SyncRecord waiting = retried(fixture, 3, 1s, QStringLiteral("http_503"));
        fixture.insert(waiting);
        await(fixture.sync().syncNow());
        // Makes sure there is a timer for the disposal to cancel; without one the later check for
        // no timer would show nothing.
        QVERIFY(fixture.clock->nextDue());
        QSignalSpy announced(&fixture.changes, &DataChanges::changed);
        // Gives a pull something to announce, so that a pass running in spite of the disposal
        // would show up in the spy.
        fixture.pull->changes = {taskDataKind};

        fixture.sync().dispose();
        // A second call has no effect: the close is counted once.
        fixture.sync().dispose();
        QCOMPARE(fixture.closes, 1);
        QCOMPARE(fixture.clock->nextDue(), std::nullopt);

        fixture.signIn(); // adopting a user does not lift a disposal
        // Goes well past the 2 s follow-up, which would have fired by now had it survived.
        fixture.clock->advance(1min);
        await(fixture.sync().syncNow());
        QVERIFY(fixture.push->pushed.isEmpty());
        // The one pull is from the pass before the disposal.
        QCOMPARE(fixture.pull->calls, 1);
        QCOMPARE(announced.size(), 0);
        QVERIFY(fixture.mark(SyncOperation::update, waiting.resourceId, waiting.resourceType).recorded);
    }

    // The sync is disposed from inside the push of the first record. That push may still finish,
    // but the pass checks again before the next record, so the second is not pushed and there is
    // no pull.
    void disposalDuringAPassEndsItAtTheNextRecord()
    {
        SyncFixture fixture;
        fixture.signIn();
        const auto [first, second] = fixture.insertProjectAndTask();
        fixture.push->behaviour = [&fixture](SyncRecord record) {
            fixture.sync().dispose();
            return fixture.acceptPush()(std::move(record));
        };
        await(fixture.sync().syncNow());
        QCOMPARE(fixture.push->pushed, QStringList(first.resourceId));
        QCOMPARE(fixture.pull->calls, 0);
    }
};

// The moc file included below has to follow the class: it holds the meta-object code for a
// Q_OBJECT class defined in a source file, through which QTest finds the test slots and their
// _data tables.
CORVADI_TEST(SyncPassTest)
#include "sync_pass_test.moc"
