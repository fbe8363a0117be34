/*
 * Checks what a local change leaves in the outbox table and when it leads to a sync pass. Most
 * cases seed a sync record or none, mark changes through the fixture, and read the record back to
 * compare status, pending operation and revision. Others look at the rules around it: which ids
 * are recorded, rollback with the caller's job, and how publication writes join the create of
 * their content item. Time comes from a fake clock, so the expected timestamps are exact.
 */
#include "core/id/uuid_v7.h"
#include "sync_fixture.h"
#include "support/test_runner.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

using Operations = QList<SyncOperation>;

// What a record looked like before the changes of a case; none for no record.
using Before = std::optional<SyncRecord> (*)(const QString& id, Instant now);

std::optional<SyncRecord> none(const QString&, Instant)
{
    return std::nullopt;
}

// Common base of the seeded records. Revision 5 is where the expected revisions in the table
// start: one change gives 6, two give 7. Both times lie an hour back, so a change made now can be
// told from the seeded state.
SyncRecord stored(const QString& id, Instant now, SyncStatus status, std::optional<SyncOperation> operation)
{
    SyncRecord record;
    record.resourceType = SyncResourceType::task;
    record.resourceId = id;
    record.serverVersion = 4;
    record.syncStatus = status;
    record.pendingOperation = operation;
    record.localRevision = 5;
    record.createdAt = now - 1h;
    record.updatedAt = now - 1h;
    return record;
}

std::optional<SyncRecord> syncedAtVersion4(const QString& id, Instant now)
{
    return stored(id, now, SyncStatus::synced, std::nullopt);
}

// Fills the attempt count, error code, attempt time and snapshot with real values, so the test can
// see that a local change keeps them.
std::optional<SyncRecord> inConflict(const QString& id, Instant now)
{
    SyncRecord record = stored(id, now, SyncStatus::conflict, SyncOperation::update);
    record.attemptCount = 2;
    record.lastErrorCode = QStringLiteral("http_409");
    record.lastAttemptAt = now - 2min;
    record.remoteSnapshotJson = QStringLiteral(R"({"version":6})");
    return record;
}

// Has attempts and an error to clear, but no snapshot; the attempt time is expected to survive.
std::optional<SyncRecord> failedAfterRetries(const QString& id, Instant now)
{
    SyncRecord record = stored(id, now, SyncStatus::failed, SyncOperation::update);
    record.attemptCount = 5;
    record.lastErrorCode = QStringLiteral("http_503");
    record.lastAttemptAt = now - 2min;
    return record;
}

} // namespace

// Qt Test stores table values by meta type, so the column types are declared here, at global scope
// and ahead of their first use.
Q_DECLARE_METATYPE(Before)
Q_DECLARE_METATYPE(Operations)
Q_DECLARE_METATYPE(SyncStatus)
Q_DECLARE_METATYPE(std::optional<SyncOperation>)

class LocalChangeTest : public QObject {
    Q_OBJECT

private slots:
    void mergeRules_data()
    {
        using Op = SyncOperation;
        // The type of a column must match the streamed value exactly, which is why the rows spell
        // out Before(...), std::optional(...) and qint64(...).
        QTest::addColumn<Before>("before");
        QTest::addColumn<Operations>("changes");
        QTest::addColumn<SyncStatus>("status");
        QTest::addColumn<std::optional<SyncOperation>>("operation");
        QTest::addColumn<qint64>("revision");

        // An update without an earlier record is kept as an update and not turned into a create.
        QTest::newRow("first change") << Before(none) << Operations{Op::update} << SyncStatus::pending
                                      << std::optional(Op::update) << qint64(1);
        // The server has no copy yet, so the operation must remain a create, while the revision
        // still counts all three changes.
        QTest::newRow("create then update stays a create")
            << Before(none) << Operations{Op::create, Op::update, Op::update} << SyncStatus::pending
            << std::optional(Op::create) << qint64(3);
        // The record stays and waits as a delete; it is not dropped although the create was not
        // sent.
        QTest::newRow("create then delete") << Before(none) << Operations{Op::create, Op::remove}
                                            << SyncStatus::pending << std::optional(Op::remove) << qint64(2);
        // Two changes on top of revision 5 give 7, and the later operation wins.
        QTest::newRow("update then delete") << Before(syncedAtVersion4) << Operations{Op::update, Op::remove}
                                            << SyncStatus::pending << std::optional(Op::remove) << qint64(7);
        // The edit replaces the waiting delete, so the record is no longer due for removal.
        QTest::newRow("delete then update") << Before(syncedAtVersion4) << Operations{Op::remove, Op::update}
                                            << SyncStatus::pending << std::optional(Op::update) << qint64(7);
        // The status stays a conflict, so an edit does not put the record back among the pending
        // ones; its revision goes from 5 to 6.
        QTest::newRow("a record in conflict only counts an edit")
            << Before(inConflict) << Operations{Op::update} << SyncStatus::conflict << std::optional(Op::update)
            << qint64(6);
        // The pending operation changes from update to delete while the conflict remains.
        QTest::newRow("a record in conflict keeps a delete")
            << Before(inConflict) << Operations{Op::remove} << SyncStatus::conflict << std::optional(Op::remove)
            << qint64(6);
        // A new edit gives the record a fresh start: its 5 attempts fall back to 0 and the error
        // is cleared, as mergeRules() checks below.
        QTest::newRow("a failed record waits again") << Before(failedAfterRetries) << Operations{Op::update}
                                                     << SyncStatus::pending << std::optional(Op::update) << qint64(6);
    }

    void mergeRules()
    {
        QFETCH(Before, before);
        QFETCH(Operations, changes);
        QFETCH(SyncStatus, status);
        QFETCH(std::optional<SyncOperation>, operation);
        QFETCH(qint64, revision);

        SyncFixture fixture;
        const QString id = createUuidV7();
        // The seed is made here and not in the table, since it needs the fixture's clock and the
        // new id.
        const std::optional<SyncRecord> original = before(id, fixture.clock->now());
        if (original) {
            fixture.insert(*original);
        }
        for (const SyncOperation change : changes) {
            // Moves on before each change, so the first and last change have different times and
            // createdAt can be told from updatedAt.
            fixture.clock->advance(1s);
            QVERIFY(fixture.mark(change, id, SyncResourceType::task).recorded);
        }

        const std::optional<SyncRecord> record = fixture.record(SyncResourceType::task, id);
        // Must come before the comparisons, which dereference the optional.
        QVERIFY(record);
        QCOMPARE(record->syncStatus, status);
        QCOMPARE(record->pendingOperation, operation);
        QCOMPARE(record->localRevision, revision);
        QCOMPARE(record->updatedAt, fixture.clock->now());
        if (!original) {
            // The record is created by the first change. With three changes the clock stands 3 s
            // after the start and the first came at 1 s, so 2 s are taken off.
            QCOMPARE(record->createdAt, fixture.clock->now() - std::chrono::seconds(changes.size() - 1));
            // No server version may be made up for a record the cloud has not answered for.
            QCOMPARE(record->serverVersion, std::nullopt);
            return;
        }
        // What a local change never touches.
        QCOMPARE(record->createdAt, original->createdAt);
        QCOMPARE(record->serverVersion, original->serverVersion);
        QCOMPARE(record->lastAttemptAt, original->lastAttemptAt);
        QCOMPARE(record->remoteSnapshotJson, original->remoteSnapshotJson);
        // Attempts and error belong to the open conflict and are kept with it; in the other rows
        // the change resets them.
        const bool conflict = status == SyncStatus::conflict;
        QCOMPARE(record->attemptCount, conflict ? original->attemptCount : 0);
        QCOMPARE(record->lastErrorCode, conflict ? original->lastErrorCode : std::nullopt);
    }

    // Three reasons for not recording a change: an id that is not a UUID, a UUID in capitals, and
    // a build without remote sync.
    void onlyCloudRecordsOfASyncingBuildAreRecorded()
    {
        SyncFixture local;
        QVERIFY(!local.mark(SyncOperation::create, QStringLiteral("task-1772352309120431"), SyncResourceType::task)
                     .recorded);
        QVERIFY(!local.mark(SyncOperation::create, createUuidV7().toUpper(), SyncResourceType::task).recorded);

        SyncFixture offline(false);
        // Signed in, so the missing sign-in cannot be the reason why nothing is recorded or
        // synced.
        offline.signIn();
        const QString id = createUuidV7();
        QVERIFY(!offline.mark(SyncOperation::create, id, SyncResourceType::task).recorded);
        QCOMPARE(offline.record(SyncResourceType::task, id), std::nullopt);
        // Even an explicit request does nothing in such a build: no pull and no token refresh.
        await(offline.sync().syncNow());
        QCOMPARE(offline.pull->calls, 0);
        QCOMPARE(offline.refreshes, 0);
        // Counts the whole table, so a refused change stored under another id or kind would show
        // too.
        const auto counts = readNow(*local.database, [](SqlConnection& sql) {
            return rowsAsText(sql, "SELECT count(*) FROM sync_records");
        });
        QCOMPARE(counts, QStringList("0"));
    }

    // The record and the caller's rows share one transaction, so a failed row write must not leave
    // a change to push.
    void recordingCommitsWithTheCallersRows()
    {
        SyncFixture fixture;
        const QString id = createUuidV7();
        try {
            writeNow(*fixture.database, [outbox = fixture.sync().outbox(), id](SqlConnection& sql) {
                (void)outbox.markLocalChange(sql, SyncOperation::create, id, SyncResourceType::task);
                // Thrown after the mark, so the record exists inside the job and its absence later
                // proves the rollback.
                throw std::runtime_error("the row write failed");
            });
            // Reached if the exception does not come out of writeNow(); without this line the test
            // could pass for the wrong reason.
            QFAIL("the job should have failed");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(fixture.record(SyncResourceType::task, id), std::nullopt);
    }

    void aRecordedChangeStartsAPassAfterTheJob()
    {
        SyncFixture fixture;
        fixture.signIn();
        const QString id = createUuidV7();
        // This id is refused, so its receipt must not start a pass; the single pull and the single
        // pushed id below show that.
        fixture.sync().afterLocalChange(fixture.mark(SyncOperation::create, QStringLiteral("local-1"), "task"));
        fixture.sync().afterLocalChange(fixture.mark(SyncOperation::create, id, SyncResourceType::task));
        // The pass runs on the event loop, so this one is waited for. The two checks after it are
        // immediate and rely on the push being done when the pull is counted.
        QTRY_COMPARE(fixture.pull->calls, 1);
        QCOMPARE(fixture.push->pushed, QStringList(id));
        QCOMPARE(fixture.record(SyncResourceType::task, id)->syncStatus, SyncStatus::synced);
    }

    // Follows one publication through both phases. While the content item waits for its create, a
    // publication write raises the item's revision; once the item is synced, the write gets a
    // record of its own.
    void publicationWritesTravelWithAContentCreate()
    {
        SyncFixture fixture;
        const QString content = createUuidV7();
        const QString publication = createUuidV7();
        (void)fixture.mark(SyncOperation::create, content, SyncResourceType::content);
        const SyncOutbox outbox = fixture.sync().outbox();

        const auto whileCreating = writeNow(*fixture.database, [&](SqlConnection& sql) {
            const LocalChangeReceipt receipt =
                outbox.notePublicationWrite(sql, content, SyncOperation::create, publication);
            // Asked in the same job after the write, so it shows that noting the publication has
            // not changed the answer.
            return std::pair{receipt.recorded, outbox.publicationUsesTombstone(sql, content)};
        });
        QVERIFY(whileCreating.first);
        QVERIFY(!whileCreating.second);
        // One for the create and one for the publication write; the operation must still be a
        // create.
        QCOMPARE(fixture.record(SyncResourceType::content, content)->localRevision, 2);
        QCOMPARE(fixture.record(SyncResourceType::content, content)->pendingOperation, SyncOperation::create);
        QCOMPARE(fixture.record(SyncResourceType::platformPublication, publication), std::nullopt);

        // Puts the item by hand into the state after a successful push, with version 1 and nothing
        // pending, without running a pass.
        SyncRecord synced = *fixture.record(SyncResourceType::content, content);
        writeNow(*fixture.database, [&](SqlConnection& sql) {
            fixture.store.update(sql, synced.copyWith(synced.updatedAt, {.serverVersion = 1,
                                                                          .syncStatus = SyncStatus::synced,
                                                                          .clearPendingOperation = true}));
        });
        const bool tombstone = writeNow(*fixture.database, [&](SqlConnection& sql) {
            (void)outbox.notePublicationWrite(sql, content, SyncOperation::remove, publication);
            return outbox.publicationUsesTombstone(sql, content);
        });
        QVERIFY(tombstone);
        QCOMPARE(fixture.record(SyncResourceType::platformPublication, publication)->pendingOperation,
                 SyncOperation::remove);
        // Still 2: the delete went to the publication's record and left the item's alone.
        QCOMPARE(fixture.record(SyncResourceType::content, content)->localRevision, 2);
    }

    // A deleted publication needs a tombstone when the server may already hold it. That takes
    // remote sync and a content item with a record that is not a waiting create, so one row of
    // four expects true.
    void publicationTombstones_data()
    {
        QTest::addColumn<bool>("remoteSync");
        QTest::addColumn<std::optional<SyncOperation>>("contentChange"); // none: no record
        QTest::addColumn<bool>("tombstone");
        QTest::newRow("no remote sync") << false << std::optional(SyncOperation::update) << false;
        QTest::newRow("content never recorded") << true << std::optional<SyncOperation>() << false;
        QTest::newRow("content not pushed yet") << true << std::optional(SyncOperation::create) << false;
        QTest::newRow("content known to the server") << true << std::optional(SyncOperation::update) << true;
    }

    void publicationTombstones()
    {
        QFETCH(bool, remoteSync);
        QFETCH(std::optional<SyncOperation>, contentChange);
        QFETCH(bool, tombstone);
        SyncFixture fixture(remoteSync);
        const QString content = createUuidV7();
        if (contentChange) {
            // The helper picks an id of its own, so it is replaced by the one asked about below.
            // The record is inserted directly, since the outbox of a build without remote sync
            // would refuse it.
            SyncRecord record = fixture.pendingRecord(SyncResourceType::content, *contentChange);
            record.resourceId = content;
            fixture.insert(record);
        }
        const auto usesTombstone = [outbox = fixture.sync().outbox(), content](SqlConnection& sql) {
            return outbox.publicationUsesTombstone(sql, content);
        };
        QCOMPARE(readNow(*fixture.database, usesTombstone), tombstone);
    }

    // Seeds four records of different kinds, operations and states, then checks that each query
    // picks its own and leaves out the rest.
    void queriesReadTheOutbox()
    {
        SyncFixture fixture;
        SyncRecord deletedTask = fixture.pendingRecord(SyncResourceType::task, SyncOperation::remove);
        // A delete that failed must still hide its row, or the task would come back on screen.
        deletedTask.syncStatus = SyncStatus::failed;
        SyncRecord editedInbox = fixture.pendingRecord(SyncResourceType::inboxItem, SyncOperation::update);
        SyncRecord conflictInbox = fixture.pendingRecord(SyncResourceType::inboxItem, SyncOperation::remove, 1ms);
        conflictInbox.syncStatus = SyncStatus::conflict;
        conflictInbox.remoteSnapshotJson = QStringLiteral(R"({"id":"x","version":3})");
        const SyncRecord content = fixture.pendingRecord(SyncResourceType::content, SyncOperation::create, 2ms);
        for (const SyncRecord& record : {deletedTask, editedInbox, conflictInbox, content}) {
            fixture.insert(record);
        }

        // A row is hidden by its waiting delete, whatever the status: the failed task and the
        // inbox item in conflict are listed, the edited inbox item is not, and projects have none.
        const auto hidden = readNow(*fixture.database, [outbox = fixture.sync().outbox()](SqlConnection& sql) {
            return QList<QSet<QString>>{outbox.hiddenTaskIds(sql), outbox.hiddenInboxIds(sql),
                                        outbox.hiddenProjectIds(sql)};
        });
        QCOMPARE(hidden, (QList<QSet<QString>>{{deletedTask.resourceId}, {conflictInbox.resourceId}, {}}));
        // The statuses include the inbox item with a waiting delete, since being hidden does not
        // take it out of this query.
        QCOMPARE(await(fixture.sync().inboxStatuses()),
                 (QHash<QString, SyncStatus>{{editedInbox.resourceId, SyncStatus::pending},
                                             {conflictInbox.resourceId, SyncStatus::conflict}}));
        QCOMPARE(await(fixture.sync().contentStatuses()),
                 (QHash<QString, SyncStatus>{{content.resourceId, SyncStatus::pending}}));
        QCOMPARE(await(fixture.sync().inboxConflictSnapshot(conflictInbox.resourceId)),
                 conflictInbox.remoteSnapshotJson);
        // No snapshot gives an empty result, both for a record without a conflict and for an id
        // with no record.
        QCOMPARE(await(fixture.sync().inboxConflictSnapshot(editedInbox.resourceId)), std::nullopt);
        QCOMPARE(await(fixture.sync().inboxConflictSnapshot(createUuidV7())), std::nullopt);
    }
};

// The class has Q_OBJECT in a source file and not in a header, so the generated moc code is
// included after it.
CORVADI_TEST(LocalChangeTest)
#include "local_change_test.moc"
