/*
 * Exercises the write path of the database as transactions: what a job leaves behind when it
 * returns, when it throws, when it nests and when other jobs queue next to it. The tests open a
 * database in a folder of their own through openSeeded, which puts in the user and project that
 * taskRow refers to. Jobs then run with writeNow, or with writeTask where several have to be in
 * flight together, and the outcome is read back in a separate job after the write has ended.
 */
#include "core/database/database_transaction_runner.h"
#include "core/database/tables/projects.h"
#include "core/database/tables/tasks.h"
#include "core/database/tables/users.h"
#include "support/database_test_support.h"
#include "support/test_runner.h"

#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace {

// An exception of the caller's own type, which must come back as itself.
class RenderFailure : public std::runtime_error {
public:
    RenderFailure(const char* message, int code) : std::runtime_error(message), code(code) {}
    // Carried next to the message so that a handler can tell the original object from one sliced
    // or rewrapped as std::runtime_error.
    int code;
};

// Names user-1 and project-1, the rows openSeeded puts in, so use it on a database seeded that
// way. The milestone is left unset; a test may fill it in on the returned row to break a foreign
// key.
TasksCompanion taskRow(const QString& id)
{
    TasksCompanion row = TasksCompanion::insert(id, QStringLiteral("user-1"), QStringLiteral("Task ") + id,
                                                QDate(2025, 3, 1), fixtureInstant(), fixtureInstant());
    row.projectId = QStringLiteral("project-1");
    return row;
}

// Progress is not set here. The rollback test relies on it reading 0 afterwards, so giving it a
// value would change what that test compares.
void insertProject(SqlConnection& sql)
{
    ProjectsCompanion project;
    project.id = QStringLiteral("project-1");
    project.userId = QStringLiteral("user-1");
    project.name = QStringLiteral("Spring series");
    project.createdAt = fixtureInstant();
    project.updatedAt = fixtureInstant();
    sql.insert(project);
}

// Sorted by id, so that comparisons do not depend on the order of insertion.
QStringList taskIds(const AppDatabase& database)
{
    return readNow(database, [](SqlConnection& sql) { return rowsAsText(sql, "SELECT id FROM tasks ORDER BY id"); });
}

// A user and a project to hang tasks on.
std::unique_ptr<AppDatabase> openSeeded(const TestDatabaseFolder& folder)
{
    // The user goes in before the project that names it, both in a single job.
    auto database = folder.open();
    writeNow(*database, [](SqlConnection& sql) {
        insertUser(sql, QStringLiteral("user-1"));
        insertProject(sql);
    });
    return database;
}

// The job and the name are taken by value and live in the coroutine frame, while both lists are
// references and must outlive the coroutine. If the job throws, neither list is touched and the
// exception goes to whoever awaits the returned task.
QCoro::Task<> noteWhenDone(QCoro::Task<QStringList> job, QStringList& into, QStringList& finished, QString name)
{
    into = co_await std::move(job);
    finished << name;
}

// Turns an expected RenderFailure into an entry such as "batch 1 failed", so that failures take
// their place in the order of completion. Exceptions of other types pass through to the awaiting
// test.
QCoro::Task<> noteOutcome(QCoro::Task<> job, QStringList& finished, QString name)
{
    try {
        co_await std::move(job);
        finished << name;
    } catch (const RenderFailure&) {
        finished << name + QStringLiteral(" failed");
    }
}

} // namespace

class DatabaseTransactionTest : public QObject {
    Q_OBJECT

private slots:
    void aWriteCommitsBeforeItsValueComesBack()
    {
        TestDatabaseFolder folder;
        const auto database = openSeeded(folder);
        const DatabaseTransactionRunner transactions(*database);

        // The runner comes in as a parameter instead of a capture: parameters are copied into the
        // coroutine frame, while captures stay in the lambda object and end with it.
        const QString written = await([](DatabaseTransactionRunner runner) -> QCoro::Task<QString> {
            co_return co_await runner.runInTransaction([](SqlConnection& sql) {
                sql.insert(taskRow(QStringLiteral("task-1")));
                return QStringLiteral("task-1");
            });
        }(transactions));

        QCOMPARE(written, QStringLiteral("task-1"));
        // Another connection, outside the worker, already sees the row: it was committed.
        SQLite::Database outside(folder.filePath().toStdString(), SQLite::OPEN_READONLY);
        QCOMPARE(outside.execAndGet("SELECT count(*) FROM tasks").getInt(), 1);
    }

    // Three statements touch three tables before the throw, so a rollback that misses one of them
    // shows up in the checks below.
    void aFailingWriteRollsEverythingBackAndRethrowsTheSameException()
    {
        TestDatabaseFolder folder;
        const auto database = openSeeded(folder);

        // The row, the project's progress and the outbox entry of one operation.
        try {
            writeNow(*database, [](SqlConnection& sql) {
                sql.insert(taskRow(QStringLiteral("task-1")));
                ProjectsCompanion progress;
                // Only progress is set, so this row works as a partial update; 100 differs from
                // the seeded value, which makes a surviving update visible.
                progress.progress = 100;
                sql.update(progress, "WHERE id = ?", "project-1");
                sql.execute(
                    "INSERT INTO sync_records (resource_type, resource_id, sync_status, created_at, updated_at) "
                    "VALUES (?, ?, ?, ?, ?)",
                    "task", "task-1", "pending", "2025-01-01T00:00:00.000Z", "2025-01-01T00:00:00.000Z");
                throw RenderFailure("render failed", 7);
            });
            QFAIL("the write should have failed");
        } catch (const RenderFailure& failure) {
            QCOMPARE(failure.what(), "render failed");
            // The code shows that the exception crossed from the job to the caller as the same
            // type with its own data, not just with its text.
            QCOMPARE(failure.code, 7);
        }

        QCOMPARE(taskIds(*database), QStringList());
        QCOMPARE(readNow(*database,
                         [](SqlConnection& sql) {
                             // Gives one list of two rows, the project's progress and then the
                             // number of outbox entries. Both read 0 when the update to 100 and
                             // the insert are undone.
                             return rowsAsText(sql, "SELECT progress FROM projects UNION ALL "
                                                    "SELECT count(*) FROM sync_records");
                         }),
                 (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    }

    void aConstraintFailureRollsBackTheWholeJob()
    {
        TestDatabaseFolder folder;
        const auto database = openSeeded(folder);

        // Zero matches no constraint error, so a write that wrongly succeeds fails the comparison
        // below without a separate check.
        int code = 0;
        try {
            writeNow(*database, [](SqlConnection& sql) {
                sql.insert(taskRow(QStringLiteral("task-1")));
                TasksCompanion orphan = taskRow(QStringLiteral("task-2"));
                // Only the second row is broken. The first insert succeeds, and its absence
                // afterwards shows that the whole job was undone, not just the failing statement.
                orphan.milestoneId = QStringLiteral("missing-milestone");
                sql.insert(orphan);
            });
        } catch (const SQLite::Exception& failure) {
            // The extended code tells a foreign key failure from other constraint failures, which
            // share the primary code SQLITE_CONSTRAINT.
            code = failure.getExtendedErrorCode();
        }
        QCOMPARE(code, SQLITE_CONSTRAINT_FOREIGNKEY);
        QCOMPARE(taskIds(*database), QStringList());
    }

    void aNestedTransactionRollsBackAlone()
    {
        TestDatabaseFolder folder;
        const auto database = openSeeded(folder);

        writeNow(*database, [](SqlConnection& sql) {
            sql.insert(taskRow(QStringLiteral("task-1")));
            // The exception is caught inside the outer job. If it left the job, task-1 would be
            // rolled back as well and the test would no longer show that the nested part fails
            // alone.
            try {
                sql.transaction([](SqlConnection& nested) {
                    nested.insert(taskRow(QStringLiteral("task-2")));
                    throw RenderFailure("nested failure", 1);
                });
            } catch (const RenderFailure&) {
            }
            // A second nested transaction after a failed one shows that the outer one is still
            // usable. It also hands back its callback's value, here only taken as an int.
            const int kept = sql.transaction([](SqlConnection& nested) {
                nested.insert(taskRow(QStringLiteral("task-3")));
                return 3;
            });
            Q_UNUSED(kept);
        });
        QCOMPARE(taskIds(*database), (QStringList{QStringLiteral("task-1"), QStringLiteral("task-3")}));

        // A nested transaction that succeeded still goes with its failing outer one.
        QVERIFY_THROWS_EXCEPTION(RenderFailure, writeNow(*database, [](SqlConnection& sql) {
                                     sql.transaction([](SqlConnection& nested) {
                                         nested.insert(taskRow(QStringLiteral("task-4")));
                                     });
                                     throw RenderFailure("outer failure", 2);
                                 }));
        // task-4 is missing although its nested transaction ended normally: its work becomes
        // permanent only with the outer commit.
        QCOMPARE(taskIds(*database), (QStringList{QStringLiteral("task-1"), QStringLiteral("task-3")}));
    }

    void otherJobsWaitUntilTheRunningJobEnds()
    {
        TestDatabaseFolder folder;
        const auto database = openSeeded(folder);
        const auto insertMany = [](int first, bool fail) {
            return [first, fail](SqlConnection& sql) {
                // Numbers are padded to three digits. Starting at 0 gives task-000 to task-199 and
                // starting at 200 gives task-200 to task-399, so the two batches cannot clash on
                // an id.
                for (int number = first; number < first + 200; ++number) {
                    sql.insert(taskRow(QStringLiteral("task-%1").arg(number, 3, 10, QLatin1Char('0'))));
                }
                // Thrown after all 200 inserts, when a reader that did not wait would have the
                // most uncommitted rows to see.
                if (fail) {
                    throw RenderFailure("batch failed", 3);
                }
            };
        };
        const auto count = [](SqlConnection& sql) { return rowsAsText(sql, "SELECT count(*) FROM tasks"); };

        // Four coroutines start at once; each job sees the others' work whole or not at all.
        QStringList finished;
        QStringList afterFailedBatch;
        QStringList afterBatch;
        // The order in which these four tasks are created is the order their jobs are expected to
        // run in, so moving one changes the expected results.
        auto failedBatch = noteOutcome(writeTask(*database, insertMany(0, true)), finished, QStringLiteral("batch 1"));
        auto firstCount
            = noteWhenDone(readTask(*database, count), afterFailedBatch, finished, QStringLiteral("count 1"));
        auto batch = noteOutcome(writeTask(*database, insertMany(200, false)), finished, QStringLiteral("batch 2"));
        auto secondCount = noteWhenDone(readTask(*database, count), afterBatch, finished, QStringLiteral("count 2"));
        // Awaited only after all four have been started; awaiting each right after its creation
        // would run them one by one and test no queueing.
        await(std::move(failedBatch));
        await(std::move(firstCount));
        await(std::move(batch));
        await(std::move(secondCount));

        // The first count runs after batch 1 was rolled back and sees 0. The second sees the 200
        // rows of batch 2 and not 400.
        QCOMPARE(afterFailedBatch, QStringList{QStringLiteral("0")});
        QCOMPARE(afterBatch, QStringList{QStringLiteral("200")});
        QCOMPARE(finished, (QStringList{"batch 1 failed", "count 1", "batch 2", "count 2"}));
    }
};

CORVADI_TEST(DatabaseTransactionTest)
#include "transaction_test.moc"
