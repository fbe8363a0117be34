/*
 * Runs the pull stage against a fake cloud and checks what it leaves in the local database. A test
 * fills the feed with f.put, which stores a resource and records its change, or with
 * appendRawChange, which takes an entry as written and so allows odd orders, versions and broken
 * shapes. It then pulls and compares SQL rows, sync records, the set of data kinds the pull
 * returned and the stored cursor. A cursor equal to the last entry's means the feed is settled; a
 * null one means the next pull starts at the beginning. State builds up within a fixture, so the
 * order of puts and pulls matters.
 */
#include "pull_fixture.h"
#include "sync_fixture.h"

#include "core/database/sql_connection.h"
#include "core/network/auth_exception.h"
#include "features/content/model/content_data_kinds.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/inbox/model/inbox_data_kind.h"
#include "features/projects/model/project_data_kinds.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/projects/sync/project_remote_mapper.h"
#include "features/sync/service/sync_feed_remote.h"
#include "features/tasks/model/task_data_kind.h"
#include "features/tasks/service/drift_task_data_source.h"
#include "features/tasks/sync/task_remote_mapper.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

// QTest::addColumn and QFETCH carry their values in QVariant, so types used as columns must be
// known to the meta-type system. The declarations have to stand outside the anonymous namespace
// and before the first test that uses them.
Q_DECLARE_METATYPE(SyncStatus)
Q_DECLARE_METATYPE(std::optional<SyncStatus>)
Q_DECLARE_METATYPE(std::optional<SyncOperation>)

namespace {

using Kind = FakeCloudResources;

// Shared ids use the low numbers 1 to 6. Tests that need further rows take 10 and above, so those
// cannot collide with these, and queries ordered by id return the lower number first.
const QString projectId = uuid(1);
const QString milestoneId = uuid(2);
const QString taskId = uuid(3);
const QString contentId = uuid(4);
const QString inboxId = uuid(5);
const QString sessionId = uuid(6);

// The resource as the cloud stores it: with its version and times.
Json withVersion(Json resource, qint64 version)
{
    resource["version"] = version;
    resource["createdAt"] = "2025-03-07T08:05:09.000Z";
    resource["updatedAt"] = "2025-03-07T08:05:09.000Z";
    return resource;
}

// The entry still carries the whole resource; the deleted flag is what turns it into a removal.
Json deletion(const QString& kind, const Json& resource)
{
    return Json{{"resourceType", kind.toStdString()}, {"resource", resource}, {"deleted", true}};
}

Json upsert(const QString& kind, const Json& resource)
{
    return Json{{"resourceType", kind.toStdString()}, {"resource", resource}, {"deleted", false}};
}

// The feed must hold at least one change, since constLast needs a list that is not empty.
// Comparing this with f.cursor() after a pull asks whether every entry, including those passed
// over, has been dealt with.
std::optional<QString> lastFeedCursor(PullFixture& f)
{
    return json::stringAt(f.resources().changes(PullFixture::userId).constLast(), "cursor");
}

// Writes the task row and no sync record. A test that needs the row to count as synced or as
// edited inserts the matching record itself.
void insertLocalTask(const PullFixture& f, const QString& title)
{
    TaskItem task = sampleTask(taskId);
    task.title = title;
    f.db.write([task](SqlConnection& sql) { DriftTaskDataSource().insert(sql, task); });
}

} // namespace

// The pull stage against the fake cloud's change feed: paging and the cursor, the order of
// application, local changes that wait for the push, dependents of deleted rows and the changes
// that could otherwise hold the feed back for ever.
class SyncPullTest : public QObject {
    Q_OBJECT

private slots:
    void pagesAreAppliedAndTheCursorFollowsThem()
    {
        PullFixture f;
        // Four changes at two a page make exactly two pages.
        f.resources().setMaxPageSize(2);
        f.put(Kind::project, projectResource(projectId));
        f.put(Kind::task, taskResource(taskId, projectId));
        f.put(Kind::task, taskResource(uuid(30), std::nullopt, QStringLiteral("Cut the trailer")));
        f.put(Kind::task, taskResource(uuid(31), std::nullopt, QStringLiteral("Post it")));
        QVERIFY(!f.pull().isEmpty());

        const QList<Json> changes = f.resources().changes(PullFixture::userId);
        // The first request has no cursor and the second carries that of changes[1], the last
        // entry of page one. No third request follows, so the pull knows from the second page that
        // the feed has ended.
        QCOMPARE(f.feedCursorsAsked(), (QStringList{QString(), *json::stringAt(changes[1], "cursor")}));
        QCOMPARE(f.cursor(), lastFeedCursor(f));
        QCOMPARE(f.local(QStringLiteral("tasks")), f.remote(Kind::task));
        QCOMPARE(f.local(QStringLiteral("projects")), f.remote(Kind::project));
        const SyncRecord task = f.record(Kind::task, taskId).value();
        QCOMPARE(task.syncStatus, SyncStatus::synced);
        QCOMPARE(task.serverVersion, std::optional<qint64>(1));
        // A pulled row is not a local edit, so the revision that counts local edits stays at 0 and
        // leaves nothing for the push to send.
        QCOMPARE(task.localRevision, 0);

        // With nothing new in the feed the pull reports no kinds, and its request starts from the
        // cursor the previous pull stored.
        QVERIFY(f.pull().isEmpty());
        QCOMPARE(f.feedCursorsAsked().constLast(), lastFeedCursor(f).value());
        // Putting the same id again raises the cloud's version from 1 to 2; being newer than the
        // synced record's 1, it replaces the row.
        f.put(Kind::task, taskResource(taskId, projectId, QStringLiteral("Film the intro again")));
        QVERIFY(!f.pull().isEmpty());
        QCOMPARE(f.local(QStringLiteral("tasks")), f.remote(Kind::task));
        QCOMPARE(f.record(Kind::task, taskId)->serverVersion, std::optional<qint64>(2));
    }

    void parentsComeFirstAndChildrenGoFirst()
    {
        PullFixture f;
        Json task = taskResource(taskId, projectId);
        task["milestoneId"] = milestoneId.toStdString();
        // The entries arrive child first: task, milestone, project. Applied in feed order, the
        // task would name a milestone and a project that do not exist yet, so the pull has to sort
        // by kind before writing.
        f.resources().appendRawChange(PullFixture::userId, upsert(Kind::task, withVersion(task, 1)));
        f.resources().appendRawChange(PullFixture::userId,
                                      upsert(Kind::milestone, withVersion(milestoneResource(milestoneId, projectId), 1)));
        f.resources().appendRawChange(PullFixture::userId, upsert(Kind::project, withVersion(projectResource(projectId), 1)));
        QVERIFY(!f.pull().isEmpty());
        // Both links must be filled in. A task stored early with its links dropped would pass a
        // check on its id alone.
        QCOMPARE(f.db.rows("SELECT project_id, milestone_id FROM tasks"), QStringList{projectId + '|' + milestoneId});
        QCOMPARE(f.cursor(), lastFeedCursor(f));

        // Deletions arrive in the opposite awkward order, parents first. Their version 2 is above
        // the 1 held locally.
        f.resources().appendRawChange(PullFixture::userId, deletion(Kind::project, withVersion(projectResource(projectId), 2)));
        f.resources().appendRawChange(
            PullFixture::userId, deletion(Kind::milestone, withVersion(milestoneResource(milestoneId, projectId), 2)));
        f.resources().appendRawChange(PullFixture::userId, deletion(Kind::task, withVersion(task, 2)));
        QVERIFY(!f.pull().isEmpty());
        QVERIFY(f.db.rows("SELECT id FROM projects UNION ALL SELECT id FROM milestones UNION ALL SELECT id FROM tasks")
                    .isEmpty());
        // A deletion takes the sync record along with the row; one left behind would describe a
        // resource that no longer exists.
        QVERIFY(f.db.rows("SELECT resource_id FROM sync_records").isEmpty());
        QCOMPARE(f.cursor(), lastFeedCursor(f));
    }

    void touchedProjectsAreRecalculated()
    {
        PullFixture f;
        const QString otherProject = uuid(10);
        f.put(Kind::project, projectResource(projectId));
        f.put(Kind::project, projectResource(otherProject));
        // One finished and one open task in the same project give 1 of 2, a progress of 50. The
        // other project has no tasks and must come out as 0 rather than fail on an empty count.
        TaskItem done = sampleTask(taskId);
        done.projectId = projectId;
        done.isCompleted = true;
        done.completedAt = sampleInstant();
        f.put(Kind::task, taskCreateBody(done));
        TaskItem open = sampleTask(uuid(30));
        open.projectId = projectId;
        open.isCompleted = false;
        // The completion time is cleared together with the flag, so that the open task does not
        // carry a finish time from the sample.
        open.completedAt.reset();
        f.put(Kind::task, taskCreateBody(open));
        QVERIFY(!f.pull().isEmpty());
        QCOMPARE(f.db.rows("SELECT id, progress FROM projects ORDER BY id"),
                 (QStringList{projectId + QStringLiteral("|50"), otherProject + QStringLiteral("|0")}));

        // The project a task leaves is recalculated too.
        open.projectId = otherProject;
        f.put(Kind::task, taskCreateBody(open));
        QVERIFY(!f.pull().isEmpty());
        // With the open task gone, the first project has 1 of 1 finished, so 100, and the second
        // has 0 of 1, so 0. Recalculating just the project named in the new copy would leave the
        // first at 50.
        QCOMPARE(f.db.rows("SELECT id, progress FROM projects ORDER BY id"),
                 (QStringList{projectId + QStringLiteral("|100"), otherProject + QStringLiteral("|0")}));
    }

    void aChangeWaitsForItsParent()
    {
        PullFixture f;
        // One change a page keeps the task and its project from meeting in the same page, where
        // sorting alone would settle the order.
        f.resources().setMaxPageSize(1);
        f.put(Kind::task, taskResource(taskId, projectId));
        // The project is not in the feed at all yet. The task is neither stored nor announced, and
        // the cursor stays null so that the next pull reads the task again; moving past it would
        // lose it.
        QVERIFY(f.pull().isEmpty());
        QVERIFY(f.local(QStringLiteral("tasks")).isEmpty());
        QCOMPARE(f.cursor(), std::nullopt);

        // Carried to the next page of the same pull, and applied when its parent comes.
        f.put(Kind::project, projectResource(projectId));
        QVERIFY(!f.pull().isEmpty());
        QCOMPARE(f.local(QStringLiteral("tasks")), f.remote(Kind::task));
        QCOMPARE(f.cursor(), lastFeedCursor(f));
        // mid(1) skips the first pull's request. The second pull starts over from no cursor, then
        // asks for the page after changes[0] although the task from that page is still waiting:
        // paging goes on while the change is carried along.
        QCOMPARE(f.feedCursorsAsked().mid(1),
                 (QStringList{QString(), *json::stringAt(f.resources().changes(PullFixture::userId)[0], "cursor")}));
    }

    void aParentThatNeverArrivesHoldsTheCursorOnlyForAFewPasses()
    {
        PullFixture f;
        const QString missing = uuid(99);
        // Three changes depend on something the feed never brings: a task and a milestone on a
        // project, and an inbox item on the content it was converted to. The task with uuid(30)
        // depends on nothing and shows that waiting changes do not block the others.
        f.put(Kind::task, taskResource(taskId, missing));
        f.put(Kind::milestone, milestoneResource(milestoneId, missing));
        Json converted = inboxResource(inboxId);
        converted["convertedContentId"] = missing.toStdString();
        f.put(Kind::inboxItem, converted);
        f.put(Kind::task, taskResource(uuid(30)));
        // While the waiting changes are still within their allowance, each pass leaves them
        // unstored and the cursor null, which makes the next pass read the whole feed again.
        for (int pass = 0; pass < SyncPull::overdueAfterPasses; ++pass) {
            // Read again, the task applied on the first pass is a copy the row holds already.
            QCOMPARE(f.pull(), pass == 0 ? DataKinds{taskDataKind} : DataKinds());
            QCOMPARE(f.db.rows("SELECT id FROM tasks UNION ALL SELECT id FROM inbox_items"), QStringList{uuid(30)});
            QCOMPARE(f.cursor(), std::nullopt);
        }
        // This is pass overdueAfterPasses + 1, the one that gives up waiting. Milestones are
        // missing from the announced kinds because none was written.
        QCOMPARE(f.pull(), (DataKinds{taskDataKind, inboxItemDataKind, inboxSyncStatusDataKind}));
        // A task and an inbox item can exist without the link, so they are stored with NULL in its
        // place. A milestone has no place without its project and is dropped, after which the
        // cursor is free to move to the end.
        QCOMPARE(f.db.rows("SELECT id, project_id FROM tasks ORDER BY id"),
                 (QStringList{taskId + QStringLiteral("|NULL"), uuid(30) + QStringLiteral("|NULL")}));
        QCOMPARE(f.db.rows("SELECT id, converted_content_id FROM inbox_items"), QStringList{inboxId + QStringLiteral("|NULL")});
        QVERIFY(f.db.rows("SELECT id FROM milestones").isEmpty());
        QCOMPARE(f.cursor(), lastFeedCursor(f));
    }

    // The local record stands at version 3 in every row, so remoteVersion 4 or 5 is newer, 3 is
    // the copy already known and 2 is older. A newer copy replaces a synced row, but turns a
    // waiting one into a conflict with its local title kept.
    void waitingLocalChangesAreKept_data()
    {
        QTest::addColumn<SyncStatus>("status");
        QTest::addColumn<qint64>("remoteVersion");
        QTest::addColumn<SyncStatus>("expectedStatus");
        // In each row this is the larger of 3 and remoteVersion: a remote 5 gives 5, a remote 2
        // leaves 3. The known server version does not go backwards.
        QTest::addColumn<qint64>("expectedVersion");
        QTest::addColumn<QString>("expectedTitle");
        // Only a row the pull wrote changes what views show: no view shows a task's sync status.
        QTest::addColumn<bool>("rowChanged");

        const QString local = QStringLiteral("Local edit");
        const QString remote = QStringLiteral("Remote edit");
        QTest::newRow("pending, newer remote") << SyncStatus::pending << qint64(4) << SyncStatus::conflict << qint64(4)
                                               << local << false;
        QTest::newRow("pending, same version") << SyncStatus::pending << qint64(3) << SyncStatus::pending << qint64(3)
                                               << local << false;
        QTest::newRow("conflict, newer remote") << SyncStatus::conflict << qint64(5) << SyncStatus::conflict
                                                << qint64(5) << local << false;
        QTest::newRow("failed, newer remote") << SyncStatus::failed << qint64(4) << SyncStatus::conflict << qint64(4)
                                              << local << false;
        QTest::newRow("failed, older remote") << SyncStatus::failed << qint64(2) << SyncStatus::failed << qint64(3)
                                              << local << false;
        QTest::newRow("synced") << SyncStatus::synced << qint64(4) << SyncStatus::synced << qint64(4) << remote << true;
        // The feed read again from an earlier cursor, after a push took the record further.
        QTest::newRow("synced, older remote") << SyncStatus::synced << qint64(2) << SyncStatus::synced << qint64(3)
                                              << local << false;
    }

    void waitingLocalChangesAreKept()
    {
        QFETCH(SyncStatus, status);
        QFETCH(qint64, remoteVersion);
        QFETCH(SyncStatus, expectedStatus);
        QFETCH(qint64, expectedVersion);
        QFETCH(QString, expectedTitle);
        QFETCH(bool, rowChanged);

        PullFixture f;
        insertLocalTask(f, QStringLiteral("Local edit"));
        SyncRecord waiting = f.waitingRecord(Kind::task, taskId, status, 3);
        // waitingRecord fills in a pending operation, which a synced record must not have, or it
        // would still count as an edit to push.
        if (status == SyncStatus::synced) {
            waiting.pendingOperation.reset();
        }
        f.insertRecord(waiting);
        // The resource as the cloud stored it is kept, because the conflict snapshot below must
        // match it exactly once serialized.
        const Json remote =
            f.put(Kind::task, withVersion(taskResource(taskId, std::nullopt, QStringLiteral("Remote edit")), remoteVersion));
        QCOMPARE(f.pull(), rowChanged ? DataKinds{taskDataKind} : DataKinds());

        QCOMPARE(f.db.rows("SELECT title FROM tasks"), QStringList{expectedTitle});
        const SyncRecord after = f.record(Kind::task, taskId).value();
        QCOMPARE(after.syncStatus, expectedStatus);
        QCOMPARE(after.serverVersion, std::optional(expectedVersion));
        // A conflict changes the status, version and snapshot but leaves the waiting operation and
        // its revision alone; without them the local edit could no longer be pushed once the
        // conflict is settled.
        QCOMPARE(after.pendingOperation, waiting.pendingOperation);
        QCOMPARE(after.localRevision, waiting.localRevision);
        // The three rows that expect a conflict all bring a newer remote copy, so their snapshot
        // is the resource just pulled. In the other rows nothing is captured, and the snapshot
        // stays empty.
        const bool capturedNow = expectedStatus == SyncStatus::conflict;
        QCOMPARE(after.remoteSnapshotJson,
                 capturedNow ? std::optional(QString::fromUtf8(json::serialize(remote))) : std::nullopt);
        // The cursor moves on even where the local row won. The remote copy is held in the
        // record's snapshot when it matters, so the feed need not be read again for it.
        QCOMPARE(f.cursor(), lastFeedCursor(f));
    }

    // A pulled deletion gives way in one case, a local update that still waits to be pushed. A
    // waiting local delete wants the same outcome as the cloud, so there the row and its record
    // both go.
    void aPulledDeletionMeetsLocalChanges_data()
    {
        QTest::addColumn<std::optional<SyncStatus>>("status");
        QTest::addColumn<std::optional<SyncOperation>>("operation");
        QTest::addColumn<bool>("rowStays");

        QTest::newRow("no record") << std::optional<SyncStatus>() << std::optional<SyncOperation>() << false;
        QTest::newRow("synced") << std::optional(SyncStatus::synced) << std::optional<SyncOperation>() << false;
        QTest::newRow("pending update") << std::optional(SyncStatus::pending) << std::optional(SyncOperation::update) << true;
        QTest::newRow("conflict update") << std::optional(SyncStatus::conflict) << std::optional(SyncOperation::update)
                                         << true;
        QTest::newRow("pending delete") << std::optional(SyncStatus::pending) << std::optional(SyncOperation::remove)
                                        << false;
        QTest::newRow("failed delete") << std::optional(SyncStatus::failed) << std::optional(SyncOperation::remove)
                                       << false;
    }

    void aPulledDeletionMeetsLocalChanges()
    {
        QFETCH(std::optional<SyncStatus>, status);
        QFETCH(std::optional<SyncOperation>, operation);
        QFETCH(bool, rowStays);

        PullFixture f;
        insertLocalTask(f, QStringLiteral("Local edit"));
        // An empty status stands for a row that has no sync record at all; nothing protects it
        // from the deletion.
        if (status) {
            SyncRecord record = f.waitingRecord(Kind::task, taskId, *status, 3);
            record.pendingOperation = operation;
            f.insertRecord(record);
        }
        // The deletion carries version 3, the same as the record's. It must still take effect for
        // synced rows, so the newer-than check used for edits cannot be applied to deletions
        // unchanged.
        f.resources().appendRawChange(PullFixture::userId, deletion(Kind::task, withVersion(taskResource(taskId), 3)));
        // Removing a row is a visible change and is announced. Where the row stays, the pull
        // reports nothing.
        QCOMPARE(f.pull(), rowStays ? DataKinds() : DataKinds{taskDataKind});
        QCOMPARE(f.db.rows("SELECT id FROM tasks").size(), rowStays ? 1 : 0);
        QCOMPARE(f.record(Kind::task, taskId).has_value(), rowStays);
        QCOMPARE(f.cursor(), lastFeedCursor(f));
    }

    // The content board shows each item's sync status: a pulled item changes its row and status; a
    // newer copy meeting a local change that waits changes only the status; the same copy again
    // changes nothing.
    void aPullAnnouncesTheContentItemsItChanged()
    {
        PullFixture f;
        f.put(Kind::content, contentResource(contentId));
        QCOMPARE(f.pull(), (DataKinds{contentDataKind, contentSyncStatusDataKind}));

        // Makes the pulled item look like one with an unsent local edit. The row itself is left as
        // it was; the record alone decides how the next pull treats it.
        f.db.write([&f](SqlConnection& sql) {
            const SyncRecord synced = f.store.read(sql, Kind::content, contentId).value();
            f.store.update(sql, synced.copyWith(sampleInstant(), {.syncStatus = SyncStatus::pending,
                                                                  .pendingOperation = SyncOperation::update}));
        });
        Json edited = contentResource(contentId);
        edited["title"] = "Remote edit";
        // The cloud's second version meets the pending record, so the pull marks a conflict
        // instead of writing the title.
        f.put(Kind::content, edited);
        QCOMPARE(f.pull(), DataKinds{contentSyncStatusDataKind});
        QCOMPARE(f.record(Kind::content, contentId)->syncStatus, SyncStatus::conflict);
        QCOMPARE(f.pull(), DataKinds());
    }

    // Dependents of a deleted parent fall into two groups. Milestones, conversion sessions and
    // draft revisions go with it, while a task outlives its project and milestone with both links
    // cleared.
    void aDeletedParentTakesItsDependents()
    {
        PullFixture f;
        f.put(Kind::project, projectResource(projectId));
        f.put(Kind::milestone, milestoneResource(milestoneId, projectId));
        Json task = taskResource(taskId, projectId);
        task["milestoneId"] = milestoneId.toStdString();
        f.put(Kind::task, task);
        f.put(Kind::inboxItem, inboxResource(inboxId));
        f.put(Kind::conversionSession, sessionResource(sessionId, inboxId));
        QVERIFY(!f.pull().isEmpty());
        QCOMPARE(f.db.rows("SELECT id FROM conversion_sessions"), QStringList{sessionId});

        // The cloud's cascades never reached this feed: only the parents' deletions arrive.
        f.resources().appendRawChange(PullFixture::userId, deletion(Kind::project, withVersion(projectResource(projectId), 2)));
        f.resources().appendRawChange(PullFixture::userId, deletion(Kind::inboxItem, withVersion(inboxResource(inboxId), 2)));
        QVERIFY(!f.pull().isEmpty());
        QVERIFY(f.db.rows("SELECT id FROM projects UNION ALL SELECT id FROM milestones UNION ALL SELECT id FROM "
                          "inbox_items UNION ALL SELECT id FROM conversion_sessions UNION ALL SELECT id FROM "
                          "draft_revisions")
                    .isEmpty());
        QCOMPARE(f.db.rows("SELECT id, project_id, milestone_id FROM tasks"), QStringList{taskId + QStringLiteral("|NULL|NULL")});
        // The surviving task keeps its sync record, while those of the milestone and session must
        // go with their rows although no deletion for them was in the feed.
        QCOMPARE(f.db.rows("SELECT resource_type FROM sync_records"), QStringList{Kind::task});
        QCOMPARE(f.cursor(), lastFeedCursor(f));
    }

    void aContentItemBringsItsPublicationsAtTheirVersions()
    {
        PullFixture f;
        const QString douyinId = uuid(40);
        f.put(Kind::content, contentResource(contentId, {samplePublication(douyinId, contentId, ContentPlatform::douyin),
                                                         samplePublication(uuid(41), contentId, ContentPlatform::bilibili)}));
        // The publication is changed through its own resource after the item was put, so the feed
        // holds it twice: inside the item and alone. The address set here must survive whichever
        // of the two is applied last.
        Json publication = f.resources().resource(PullFixture::userId, Kind::publication, douyinId).value();
        publication["originalUrl"] = "https://example.com/v/1";
        f.put(Kind::publication, publication);
        QVERIFY(!f.pull().isEmpty());

        const QStringList urls = f.db.rows("SELECT id, original_url FROM platform_publications ORDER BY id");
        QCOMPARE(urls.size(), 2);
        QCOMPARE(urls.constFirst(), douyinId + QStringLiteral("|https://example.com/v/1"));
        for (const QString& id : {douyinId, uuid(41)}) {
            const SyncRecord record = f.record(Kind::publication, id).value();
            QCOMPARE(record.syncStatus, SyncStatus::synced);
            // The expected version is read from the cloud's copy of each publication. Taking the
            // item's version for its publications would make later comparisons of old and new
            // copies go wrong.
            QCOMPARE(record.serverVersion,
                     JsonFields(*f.resources().resource(PullFixture::userId, Kind::publication, id)).optionalInteger("version"));
        }
        QCOMPARE(f.local(QStringLiteral("content_items")), f.remote(Kind::content));
        QCOMPARE(f.db.rows("SELECT content_id FROM content_sources"), QStringList{contentId});

        // Deleting the item has to clear its publications, its source row and the sync records of
        // all of them.
        f.remove(Kind::content, contentId);
        QVERIFY(!f.pull().isEmpty());
        QVERIFY(f.db.rows("SELECT id FROM content_items UNION ALL SELECT id FROM platform_publications UNION ALL "
                          "SELECT id FROM content_sources")
                    .isEmpty());
        QVERIFY(f.db.rows("SELECT resource_id FROM sync_records").isEmpty());
    }

    // A publication inside an item's resource that names another item came in the wrong place: it
    // is stored under neither; the item and its own publications are.
    void aPublicationNamingAnotherItemIsNotStored()
    {
        PullFixture f;
        const QString ownId = uuid(40);
        const QString strayId = uuid(41);
        Json resource = withVersion(
            contentResource(contentId, {samplePublication(ownId, contentId, ContentPlatform::douyin),
                                        samplePublication(strayId, uuid(11), ContentPlatform::bilibili)}),
            1);
        // The item is at version 1 and its publications at 3, so the 3 expected below can have
        // come from the publication's own field alone.
        resource["publications"][0]["version"] = 3;
        resource["publications"][1]["version"] = 3;
        // Set on the raw JSON once more, so that the second publication names uuid(11) whatever
        // the helper wrote there.
        resource["publications"][1]["contentId"] = uuid(11).toStdString();
        f.resources().appendRawChange(PullFixture::userId, upsert(Kind::content, resource));
        QVERIFY(!f.pull().isEmpty());
        QCOMPARE(f.db.rows("SELECT id, content_id FROM platform_publications"), QStringList{ownId + u'|' + contentId});
        QCOMPARE(f.record(Kind::publication, ownId).value().serverVersion, std::optional<qint64>(3));
        // No record either: one without a row would claim a publication is synced that the
        // database does not hold.
        QVERIFY(!f.record(Kind::publication, strayId));
    }

    // A version that the record's column cannot hold is no version: never stored cut.
    void aVersionBeyond64BitsIsNotKept()
    {
        PullFixture f;
        Json resource = withVersion(taskResource(taskId), 1);
        // This is 2^64 - 1, which fits an unsigned 64-bit number but not qint64; forced into one
        // it would become -1 and look older than any real version.
        resource["version"] = std::numeric_limits<std::uint64_t>::max();
        f.resources().appendRawChange(PullFixture::userId, upsert(Kind::task, resource));
        QVERIFY(!f.pull().isEmpty());
        QCOMPARE(f.db.rows("SELECT id FROM tasks"), QStringList{taskId});
        // The task is still usable and is stored. With no version to note, it gets no sync record
        // rather than one with a made-up number.
        QVERIFY(!f.record(Kind::task, taskId));
    }

    void aContentItemKeepsItsLinkToALocalOnlyProject()
    {
        PullFixture f;
        // This project exists in the local database and is not put into the cloud. The cloud's
        // copy of the item knows nothing of the link, so a plain overwrite would detach the item
        // from it.
        const QString localProject = QStringLiteral("project-1700000000000000");
        f.db.write([localProject](SqlConnection& sql) {
            DriftProjectDataSource().insert(sql, sampleProject(localProject));
            ContentItem item = sampleContent(contentId);
            item.projectId = localProject;
            DriftContentDataSource().insert(sql, item);
        });
        f.put(Kind::content, contentResource(contentId));
        QVERIFY(!f.pull().isEmpty());
        QCOMPARE(f.db.rows("SELECT project_id FROM content_items"), QStringList{localProject});
    }

    // Each entry lacks something the pull needs to place it: a readable resource, a known kind, an
    // id, a parent, or a session's current revision. Waiting would not help any of them, so they
    // are skipped at once and do not hold the cursor.
    void whatCannotBeUsedIsPassedOver_data()
    {
        QTest::addColumn<QByteArray>("change");
        QTest::newRow("resource no object") << QByteArray(R"({"resourceType":"task","resource":[1]})");
        QTest::newRow("unknown kind") << QByteArray(R"({"resourceType":"poll","resource":{"id":"a"}})");
        QTest::newRow("no id") << QByteArray(R"({"resourceType":"task","resource":{"title":"x"}})");
        QTest::newRow("milestone without project")
            << QByteArray(R"({"resourceType":"milestone","resource":{"id":"m"}})");
        QTest::newRow("session without revisions")
            << QByteArray(R"({"resourceType":"conversion_session","resource":{"id":"s","inboxItemId":"i",)"
                          R"("currentRevisionId":"r","revisions":[]}})");
        // A list of revisions is not enough; currentRevisionId must name one in it, and here "r"
        // is asked for while the list holds just "other".
        QTest::newRow("session without its current revision")
            << QByteArray(R"({"resourceType":"conversion_session","resource":{"id":"s","inboxItemId":"i",)"
                          R"("currentRevisionId":"r","revisions":[{"id":"other"}]}})");
    }

    void whatCannotBeUsedIsPassedOver()
    {
        QFETCH(QByteArray, change);
        PullFixture f;
        // The sessions in the table belong to inbox item "i". Without it they would be waiting for
        // a parent, and the test would not reach the check of their revisions. It is also why the
        // pull below reports a change.
        f.put(Kind::inboxItem, inboxResource(QStringLiteral("i")));
        f.resources().appendRawChange(PullFixture::userId, json::parse(change));
        QVERIFY(!f.pull().isEmpty());
        QCOMPARE(f.cursor(), lastFeedCursor(f));
        QVERIFY(f.db.rows("SELECT id FROM tasks UNION ALL SELECT id FROM milestones UNION ALL SELECT id FROM "
                          "conversion_sessions")
                    .isEmpty());
        // The cursor is already past the skipped entry, so a second pull finds nothing to do.
        QVERIFY(f.pull().isEmpty());
    }

    void aFailingPageLeavesNothingBehind()
    {
        PullFixture f;
        f.put(Kind::project, projectResource(projectId));
        f.put(Kind::task, taskResource(taskId, projectId));
        Json broken = taskResource(uuid(30));
        // An entry with an id and a known kind but no title is treated differently from one that
        // is passed over: the mapper throws and the whole page fails.
        broken.erase("title");
        f.resources().appendRawChange(PullFixture::userId, upsert(Kind::task, withVersion(broken, 1)));
        QVERIFY_THROWS_EXCEPTION(JsonShapeError, f.pull());
        // The project and the first task are good and share the page with the broken one. They
        // must be undone with it, as must the cursor, so that the page can be read again as a
        // whole.
        QVERIFY(f.db.rows("SELECT id FROM projects UNION ALL SELECT id FROM tasks").isEmpty());
        QVERIFY(f.db.rows("SELECT resource_id FROM sync_records").isEmpty());
        QCOMPARE(f.cursor(), std::nullopt);
    }

    // The feed is read ahead while pages are applied: a page that cannot be had or applied ends the
    // pull, and the pages before it stay applied with their cursor, whichever job applied them.
    void thePagesBeforeAFailingOneStayApplied_data()
    {
        QTest::addColumn<int>("refusal"); // the status the feed answers the third page with; 0: none
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<bool>("pullFails");
        // A 503 ends the pull without an exception, while a 401 and an unreadable resource reach
        // the caller as one. What was applied before is the same in all three rows.
        QTest::newRow("the feed refuses it") << 503 << false << false;
        QTest::newRow("the session expired") << 401 << false << true;
        QTest::newRow("a resource the mappers refuse") << 0 << true << true;
    }

    void thePagesBeforeAFailingOneStayApplied()
    {
        QFETCH(int, refusal);
        QFETCH(bool, unreadable);
        QFETCH(bool, pullFails);
        PullFixture f;
        // One task a page makes the third task the third page, which is the one that fails.
        f.resources().setMaxPageSize(1);
        f.put(Kind::task, taskResource(uuid(40)));
        f.put(Kind::task, taskResource(uuid(41)));
        Json third = taskResource(uuid(42));
        if (unreadable) {
            third.erase("title");
            f.resources().appendRawChange(PullFixture::userId, upsert(Kind::task, withVersion(third, 1)));
        } else {
            f.put(Kind::task, third);
        }
        // A fourth, sound task lies behind the failing page. It must not be stored even if it was
        // read ahead, or the cursor would no longer describe what has been applied.
        f.put(Kind::task, taskResource(uuid(43)));
        int pages = 0;
        f.cloud.server().setInterceptor(
            [&pages, refusal](const RecordedRequest& request, const std::function<ScriptedAnswer()>& answer) {
                // The order of the conditions matters: pages is counted up for feed requests
                // alone, and not at all in the row without a refusal. Other requests get their
                // normal answer.
                const bool refused = refusal != 0 && request.path == QLatin1String("/v1/changes") && ++pages == 3;
                return refused ? FakeCloudResources::apiError(refusal, std::nullopt) : answer();
            });

        bool failed = false;
        // The two failing rows throw different types, so the test catches whatever comes and
        // compares just the fact of it.
        try {
            f.pull();
        } catch (...) {
            failed = true;
        }
        QCOMPARE(failed, pullFails);
        QCOMPARE(f.db.rows("SELECT id FROM tasks ORDER BY id"), (QStringList{uuid(40), uuid(41)}));
        // Index 1 is the second change, the last one on a page that was applied in full.
        QCOMPARE(f.cursor(), json::stringAt(f.resources().changes(PullFixture::userId).at(1), "cursor"));
    }

    void anExpiredSessionEndsThePull()
    {
        PullFixture f;
        f.put(Kind::task, taskResource(taskId));
        QVERIFY(!f.pull().isEmpty());
        const std::optional<QString> cursor = f.cursor();
        f.put(Kind::task, taskResource(uuid(30)));
        // Replaces the answer to the next feed request; later ones are served from the feed again.
        f.cloud.server().script("GET", QStringLiteral("/v1/changes"), FakeCloudResources::apiError(401, std::nullopt));
        try {
            f.pull();
            QFAIL("the pull went on");
        } catch (const AuthException& failure) {
            QCOMPARE(failure.code(), QStringLiteral("session_expired"));
        }
        // The failed pull must leave the cursor where the first one put it, so that the second
        // task is read after the next sign-in.
        QCOMPARE(f.cursor(), cursor);
        QCOMPARE(f.db.rows("SELECT id FROM tasks"), QStringList{taskId});
    }

    void anAnswerOutsideSuccessEndsThePullQuietly()
    {
        PullFixture f;
        f.put(Kind::task, taskResource(taskId));
        f.cloud.server().script("GET", QStringLiteral("/v1/changes"), FakeCloudResources::apiError(503, std::nullopt));
        // A server error is not thrown but looks like a pull that changed nothing. The null cursor
        // below is what lets the next pull fetch the same task.
        QVERIFY(f.pull().isEmpty());
        QCOMPARE(f.cursor(), std::nullopt);
        QVERIFY(!f.pull().isEmpty());
        QCOMPARE(f.local(QStringLiteral("tasks")), f.remote(Kind::task));
    }

    void onePullReadsAtMostFiftyPages()
    {
        PullFixture f;
        f.resources().setMaxPageSize(1);
        // The loop includes maxPages itself, so with one task a page the feed is one page longer
        // than a single pull may read.
        for (int n = 0; n <= SyncPull::maxPages; ++n) {
            f.put(Kind::task, taskResource(uuid(100 + n)));
        }
        QVERIFY(!f.pull().isEmpty());
        QCOMPARE(f.feedCursorsAsked().size(), SyncPull::maxPages);
        QCOMPARE(f.db.rows("SELECT COUNT(*) FROM tasks"), QStringList{QString::number(SyncPull::maxPages)});
        // Reaching the limit is not a failure: the cursor stands after the last page read, and the
        // next pull collects the remaining task.
        QVERIFY(!f.pull().isEmpty());
        QCOMPARE(f.local(QStringLiteral("tasks")), f.remote(Kind::task));
    }

    void aPullOutlivesItsStage()
    {
        PullFixture f;
        f.put(Kind::task, taskResource(taskId));
        // The page is built by hand from the current feed because the answer has to be scripted to
        // come late, after the stage is gone.
        const Json page{{"items", f.resources().changes(PullFixture::userId)}};
        f.cloud.server().script("GET", QStringLiteral("/v1/changes"),
                                ScriptedAnswer::json(200, page).delayedBy(std::chrono::seconds(1)));
        auto stage = std::make_unique<SyncPull>(f.db.database(), std::make_unique<HttpSyncFeedRemote>(f.api), f.kinds,
                                                f.clock);
        Started<DataKinds> running(stage->pull(PullFixture::userId));
        // Waits until the request is really out. Destroying the stage earlier would not test a
        // pull caught in the middle of a request.
        QTRY_VERIFY(!f.feedCursorsAsked().isEmpty());
        // The coroutine is suspended and resumes after its stage is destroyed, so it must own what
        // it touches from then on. Moving the clock by the delay releases the answer.
        stage.reset();
        f.clock->advance(std::chrono::seconds(1));
        // The late page is discarded: the pull still finishes, reports nothing and writes no task.
        QVERIFY(running.result().isEmpty());
        QVERIFY(f.db.rows("SELECT id FROM tasks").isEmpty());
    }

    // A whole pass: the coordinator announces what a pull changed, and an expired session met by the
    // pull signs the user out.
    void aPassThatPullsAnnouncesWhatItChanged()
    {
        PullFixture f;
        DataChanges changes;
        MemoryUserRepository users;
        UserSession session{users};
        // The signed-in user must have the id whose feed the fixture fills, or the coordinator
        // would pull for someone else.
        await(session.adoptCloudUser(LocalUser{PullFixture::userId, QStringLiteral("Ada"), QStringLiteral("A")}));
        auto push = std::make_unique<FakePushStage>();
        // The push stage reports an empty result, so any announced change comes from the pull.
        push->behaviour = [](SyncRecord) -> QCoro::Task<SyncPushResult> { co_return SyncPushResult{}; };
        // Refreshing the token fails on purpose: an expired session then cannot be recovered, and
        // signOut clears the user, which the last check looks for.
        UserSyncSession syncSession(session, {
                                                 .hasAccessToken = [] { return true; },
                                                 .refreshAccessToken = []() -> QCoro::Task<bool> { co_return false; },
                                                 .signOut = [&session] { return session.clear(); },
                                             });
        ContentSyncCoordinator sync(ContentSyncCoordinator::Dependencies{
            .database = f.db.database(),
            .clock = f.clock,
            .session = syncSession,
            .changes = changes,
            .kinds = f.kinds,
            .push = std::move(push),
            .pull = std::make_unique<SyncPull>(f.db.database(), std::make_unique<HttpSyncFeedRemote>(f.api), f.kinds,
                                               f.clock),
            .remoteSyncEnabled = true,
            .closeClient = [] {},
        });
        QSignalSpy applied(&changes, &DataChanges::changed);

        f.put(Kind::project, projectResource(projectId));
        f.put(Kind::task, taskResource(taskId, projectId));
        await(sync.syncNow());
        // The spy counts from its creation and is not reset. One signal carries both kinds, so
        // views refresh once for the whole pull; the count staying at 1 further down shows that
        // idle and failed passes announce nothing.
        QCOMPARE(applied.count(), 1);
        QCOMPARE(applied.constFirst().constFirst().value<DataKinds>(), (DataKinds{projectDataKind, taskDataKind}));
        QCOMPARE(f.local(QStringLiteral("projects")), f.remote(Kind::project));
        QCOMPARE(f.local(QStringLiteral("tasks")), f.remote(Kind::task));

        await(sync.syncNow());
        QCOMPARE(applied.count(), 1);

        f.put(Kind::task, taskResource(uuid(30)));
        // The new task lies behind a refused request, so this pass applies nothing. The
        // coordinator handles the exception itself: syncNow completes, and the sign-out is the
        // visible result.
        f.cloud.server().script("GET", QStringLiteral("/v1/changes"), FakeCloudResources::apiError(401, std::nullopt));
        await(sync.syncNow());
        QCOMPARE(applied.count(), 1);
        QVERIFY(!session.currentUser());
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated code has to be included
// after it; the test slots are found through the meta-object defined there.
CORVADI_TEST(SyncPullTest)
#include "sync_pull_test.moc"
