/*
 * Checks the store of sync records and cursors from two sides: values written through the store
 * are read back through it, while raw SQL shows the stored text or plants values the store must
 * reject. Each test that needs a database builds its own StoreFixture, so no rows pass from one
 * test to the next. Several store calls often share one write job, and their order matters there,
 * since a later call sees what the earlier ones left. Two tests use no database: one parses a time
 * without a zone, the other maps statuses to labels.
 */
#include "support/database_test_support.h"
#include "core/utils/errors.h"
#include "core/utils/iso_date_time.h"
#include "features/sync/service/sync_metadata_store.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"
#include "support/test_runner.h"

// Qt Test weighs its qfloat16 overload for every QCOMPARE of JSON values, which needs the whole type.
#include <QFloat16>
#include <QTest>

using namespace std::chrono_literals;

// Qt Test keeps column values as metatypes, so the optional status must be declared before
// statusLabels_data can add a column of it and statusLabels can fetch it.
Q_DECLARE_METATYPE(std::optional<SyncStatus>)

namespace {

// The parse result is dereferenced unchecked, so pass only text that parses; times meant to be
// unreadable are planted with SQL instead.
Instant at(const char* utc)
{
    return *iso_date_time::parseInstant(QString::fromLatin1(utc));
}

// Both times start equal and the fields not named here keep their defaults; a test that needs a
// revision, a version or an error sets it on the returned record.
SyncRecord recordOf(const QString& type, const QString& id, SyncStatus status, std::optional<SyncOperation> operation,
                    Instant created)
{
    SyncRecord record;
    record.resourceType = type;
    record.resourceId = id;
    record.syncStatus = status;
    record.pendingOperation = operation;
    record.createdAt = created;
    record.updatedAt = created;
    return record;
}

// The member order counts: the folder must exist before the database is opened in it, and the
// clock before the store that takes it. Destruction runs the other way, so the database goes
// before its folder.
struct StoreFixture {
    TestDatabaseFolder folder;
    std::unique_ptr<AppDatabase> database = folder.open();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(TestProfile::defaultStart());
    SyncMetadataStore store{clock};

    // Stores all records in one write job, in the order given, which lets a test choose an
    // insertion order that differs from the order it expects back.
    void insert(const std::vector<SyncRecord>& records)
    {
        writeNow(*database, [this, records](SqlConnection& sql) {
            for (const SyncRecord& record : records) {
                store.insert(sql, record);
            }
        });
    }

    // Keeps the order of the records, so comparing the result checks sorting as well as selection.
    QStringList ids(const std::vector<SyncRecord>& records) const
    {
        QStringList ids;
        for (const SyncRecord& record : records) {
            ids.append(record.resourceId);
        }
        return ids;
    }

    // The failure message of reading the one stored record after `sql` broke it.
    QString readFailure(const char* sql)
    {
        // The row has to be valid when it goes in, with an operation set, so that the one column
        // the SQL changes is the sole reason for a failure.
        insert({recordOf(QStringLiteral("task"), QStringLiteral("t1"), SyncStatus::pending, SyncOperation::update,
                         at("2026-03-01T08:05:09.120Z"))});
        executeOnDatabase(sql);
        try {
            readNow(*database, [this](SqlConnection& sql) { return store.read(sql, QStringLiteral("task"), QStringLiteral("t1")); });
        } catch (const ArgumentError& error) {
            return error.name();
        }
        // Reached when the read succeeds. The marker equals no column name, so a broken value that
        // is accepted fails the comparison instead of passing unnoticed. An exception of another
        // type is not caught here and leaves the method.
        return QStringLiteral("<read>");
    }

    void executeOnDatabase(const char* sql)
    {
        writeNow(*database, [sql](SqlConnection& connection) { connection.execute(sql); });
    }
};

} // namespace

class SyncMetadataStoreTest : public QObject {
    Q_OBJECT

private slots:
    void recordsRoundTrip_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("every optional column set") << true;
        QTest::newRow("no operation, error, attempt or snapshot") << false;
    }

    void recordsRoundTrip()
    {
        QFETCH(bool, full);
        StoreFixture fixture;
        SyncRecord record = recordOf(QStringLiteral("content"), QStringLiteral("c1"), SyncStatus::conflict,
                                     std::nullopt, at("2026-03-01T08:05:09.120431Z"));
        // Differs from the creation time, so a mix-up of the two columns would show when the
        // records are compared.
        record.updatedAt = at("2026-03-02T10:00:00Z");
        record.localRevision = 4;
        if (full) {
            record.serverVersion = 7;
            record.pendingOperation = SyncOperation::remove;
            record.lastErrorCode = QStringLiteral("http_409");
            record.lastAttemptAt = at("2026-03-02T09:59:59.5Z");
            record.attemptCount = 2;
            record.remoteSnapshotJson = QStringLiteral(R"({"id":"c1","version":8})");
        }
        fixture.insert({record});

        // Reads the row both through the store and as raw text: a writer and a reader that make
        // the same mistake would still agree with each other, but not with the expected text.
        const auto stored = readNow(*fixture.database, [&](SqlConnection& sql) {
            return std::pair{fixture.store.read(sql, QStringLiteral("content"), QStringLiteral("c1")),
                             rowsAsText(sql, "SELECT pending_operation, last_error_code, last_attempt_at, "
                                             "remote_snapshot_json, created_at FROM sync_records")};
        });
        QCOMPARE(stored.first, std::optional(record));
        // The fraction is written with three or six digits as needed: the attempt at 59.5 seconds
        // is stored as 59.500, while the creation time keeps its microseconds, .120431. Absent
        // values must be SQL NULL.
        const QString expected = full ? R"(delete|http_409|2026-03-02T09:59:59.500Z|{"id":"c1","version":8})"
                                      : "NULL|NULL|NULL|NULL";
        QCOMPARE(stored.second, QStringList(expected + "|2026-03-01T08:05:09.120431Z"));
    }

    void updateAndRemoveTouchOneRecord()
    {
        StoreFixture fixture;
        const SyncRecord first = recordOf("task", "t1", SyncStatus::pending, SyncOperation::create, at("2026-03-01T00:00:00Z"));
        const SyncRecord second = recordOf("task", "t2", SyncStatus::pending, SyncOperation::create, at("2026-03-01T00:00:00Z"));
        fixture.insert({first, second});
        const SyncRecord synced = first.copyWith(at("2026-03-03T00:00:00Z"),
                                                 {.serverVersion = 1, .syncStatus = SyncStatus::synced,
                                                  .clearPendingOperation = true});
        // The second record is removed before it is updated, so an update that inserted missing
        // rows would bring t2 back into the list. The list also shows that the update of t1 left
        // no second row for it.
        const auto after = writeNow(*fixture.database, [&](SqlConnection& sql) {
            fixture.store.update(sql, synced);
            fixture.store.remove(sql, "task", "t2");
            fixture.store.update(sql, second); // no longer stored: nothing happens
            return fixture.store.forType(sql, "task");
        });
        QCOMPARE(after, std::vector<SyncRecord>{synced});
    }

    // Writes in flight are kept beside the record: remembering them is no change of the record, a
    // record update keeps them, and a list that does not parse reads as none.
    void unansweredWritesLiveBesideTheRecord()
    {
        StoreFixture fixture;
        const SyncRecord record = recordOf("task", "t1", SyncStatus::pending, SyncOperation::create, at("2026-03-01T00:00:00Z"));
        fixture.insert({record});
        const Json writes = Json::array({Json{{"title", "First"}}, Json{{"title", "Second"}}});
        const SyncRecord edited = record.copyWith(at("2026-03-02T00:00:00Z"), {.localRevision = 2});

        // The record is read between the save and the update: the first read proves that saving
        // the writes changes nothing in the record, and the later one that updating the record
        // does not wipe the writes.
        const auto stored = writeNow(*fixture.database, [&](SqlConnection& sql) {
            fixture.store.saveUnansweredWrites(sql, "task", "t1", writes);
            fixture.store.saveUnansweredWrites(sql, "task", "t2", writes); // no record: nothing happens
            const std::optional<SyncRecord> untouched = fixture.store.read(sql, "task", "t1");
            fixture.store.update(sql, edited);
            return std::tuple{untouched, fixture.store.unansweredWrites(sql, "task", "t1"),
                              fixture.store.unansweredWrites(sql, "task", "t2")};
        });
        QCOMPARE(std::get<0>(stored), std::optional(record));
        QCOMPARE(std::get<1>(stored), writes);
        QCOMPARE(std::get<2>(stored), Json::array());

        const auto cleared = writeNow(*fixture.database, [&](SqlConnection& sql) {
            // Forgetting sets the column to NULL rather than to an empty list. The raw SQL then
            // plants JSON that breaks off after the key, and the read must answer with an empty
            // array, not throw.
            fixture.store.forgetUnansweredWrites(sql, "task", "t1");
            const QStringList column = rowsAsText(sql, "SELECT unanswered_writes_json FROM sync_records");
            sql.execute("UPDATE sync_records SET unanswered_writes_json = '{\"title\":'");
            return std::pair{column, fixture.store.unansweredWrites(sql, "task", "t1")};
        });
        QCOMPARE(cleared.first, QStringList{"NULL"});
        QCOMPARE(cleared.second, Json::array());
    }

    void pendingSelectsWaitingRecordsInCreationOrder()
    {
        StoreFixture fixture;
        fixture.insert({
            recordOf("task", "b", SyncStatus::pending, SyncOperation::update, at("2026-03-01T00:00:02Z")),
            recordOf("task", "a", SyncStatus::failed, SyncOperation::update, at("2026-03-01T00:00:02Z")),
            recordOf("project", "c", SyncStatus::pending, SyncOperation::create, at("2026-03-01T00:00:01Z")),
            recordOf("task", "d", SyncStatus::synced, std::nullopt, at("2026-03-01T00:00:00Z")),
            recordOf("task", "e", SyncStatus::conflict, SyncOperation::update, at("2026-03-01T00:00:00Z")),
            recordOf("task", "f", SyncStatus::failed, SyncOperation::create, at("2026-03-01T00:00:03Z")),
        });
        const auto lists = readNow(*fixture.database, [&](SqlConnection& sql) {
            return std::pair{fixture.store.pending(sql),
                             fixture.store.pending(sql, SyncMetadataStore::PendingScope::includeFailed)};
        });
        // The synced d and the conflicting e are the oldest, yet appear in neither list. The rest
        // sort by creation time across kinds, so project c at second 1 leads. Records a and b
        // share second 2, and a comes first although b was inserted before it.
        QCOMPARE(fixture.ids(lists.first), (QStringList{"c", "b"}));
        QCOMPARE(fixture.ids(lists.second), (QStringList{"c", "a", "b", "f"}));
    }

    void hiddenIdsAreEveryWaitingDeleteOfTheKind()
    {
        StoreFixture fixture;
        const Instant now = at("2026-03-01T00:00:00Z");
        fixture.insert({
            recordOf("task", "pending", SyncStatus::pending, SyncOperation::remove, now),
            recordOf("task", "failed", SyncStatus::failed, SyncOperation::remove, now),
            recordOf("task", "conflict", SyncStatus::conflict, SyncOperation::remove, now),
            recordOf("task", "updated", SyncStatus::pending, SyncOperation::update, now),
            recordOf("project", "project", SyncStatus::pending, SyncOperation::remove, now),
        });
        const auto hidden = readNow(*fixture.database,
                                    [&](SqlConnection& sql) { return fixture.store.hiddenIds(sql, "task"); });
        // A delete in conflict stays hidden too, though pending() would not return it. The record
        // named updated drops out by its operation, and the one named project by its kind.
        QCOMPARE(hidden, (QSet<QString>{"pending", "failed", "conflict"}));
    }

    void cursorsKeepOneRowPerScope()
    {
        StoreFixture fixture;
        const QString scope = QStringLiteral("ostrel_v2:user-1");
        const auto never = readNow(*fixture.database, [&](SqlConnection& sql) { return fixture.store.cursor(sql, scope); });
        QCOMPARE(never, std::nullopt);

        // The clock moves 1.5 seconds between the two saves for the first user, so the one
        // remaining row must carry c-2 and the later time, 09:00:01.500. The second user's empty
        // cursor is stored as a row with NULL, yet reads the same as a scope never saved.
        const auto saved = writeNow(*fixture.database, [&](SqlConnection& sql) {
            fixture.store.saveCursor(sql, QStringLiteral("c-1"), scope);
            fixture.clock->advance(1500ms);
            fixture.store.saveCursor(sql, QStringLiteral("c-2"), scope);
            fixture.store.saveCursor(sql, std::nullopt, QStringLiteral("ostrel_v2:user-2"));
            return std::tuple{fixture.store.cursor(sql, scope), fixture.store.cursor(sql, "ostrel_v2:user-2"),
                              rowsAsText(sql, "SELECT scope, cursor, updated_at FROM sync_cursors ORDER BY scope")};
        });
        QCOMPARE(std::get<0>(saved), std::optional(QStringLiteral("c-2")));
        QCOMPARE(std::get<1>(saved), std::nullopt);
        QCOMPARE(std::get<2>(saved), (QStringList{"ostrel_v2:user-1|c-2|2025-03-03T09:00:01.500Z",
                                                  "ostrel_v2:user-2|NULL|2025-03-03T09:00:01.500Z"}));
    }

    // Each statement has no WHERE clause, which is enough because readFailure stores a single
    // record. 'Pending' checks that status names are matched by case, and 30 February that an
    // impossible date is rejected rather than rolled over into March.
    void unreadableRowsFailNamingTheColumn_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("column");
        QTest::newRow("unknown status") << "UPDATE sync_records SET sync_status = 'done'" << "sync_status";
        QTest::newRow("status in another case") << "UPDATE sync_records SET sync_status = 'Pending'" << "sync_status";
        QTest::newRow("unknown operation") << "UPDATE sync_records SET pending_operation = 'upsert'"
                                           << "pending_operation";
        QTest::newRow("time that does not parse") << "UPDATE sync_records SET updated_at = 'yesterday'" << "updated_at";
        QTest::newRow("impossible attempt time") << "UPDATE sync_records SET last_attempt_at = '2026-02-30T00:00:00Z'"
                                                 << "last_attempt_at";
    }

    void unreadableRowsFailNamingTheColumn()
    {
        QFETCH(QString, sql);
        QFETCH(QString, column);
        StoreFixture fixture;
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid while readFailure runs.
        QCOMPARE(fixture.readFailure(sql.toLatin1().constData()), column);
    }

    void timeWithoutZoneIsLocal()
    {
        // The expected value is built in the machine's own zone, so the test holds wherever it
        // runs.
        const QDateTime local(QDate(2026, 7, 1), QTime(12, 30), Qt::LocalTime);
        QCOMPARE(iso_date_time::parseInstant(QStringLiteral("2026-07-01T12:30:00")), std::optional(instant::fromDateTime(local)));
    }

    void statusLabels_data()
    {
        // Qt Test converts the narrow literals below to QString as UTF-8, so this source has to
        // stay in that encoding for the Chinese labels to match.
        QTest::addColumn<std::optional<SyncStatus>>("status");
        QTest::addColumn<QString>("label");
        QTest::newRow("pending is in progress, not waiting") << std::optional(SyncStatus::pending) << "同步中";
        QTest::newRow("synced") << std::optional(SyncStatus::synced) << "已同步";
        QTest::newRow("conflict") << std::optional(SyncStatus::conflict) << "冲突";
        QTest::newRow("failed") << std::optional(SyncStatus::failed) << "同步失败";
        QTest::newRow("none") << std::optional<SyncStatus>() << "";
    }

    void statusLabels()
    {
        QFETCH(std::optional<SyncStatus>, status);
        QFETCH(QString, label);
        QCOMPARE(syncStatusLabel(status), label);
    }
};

CORVADI_TEST(SyncMetadataStoreTest)
#include "sync_metadata_store_test.moc"
