/*
 * Checks how an AppDatabase opens its file on a worker thread, runs jobs there and closes again.
 * Tests hand a lambda taking an SqlConnection to readNow, writeNow or a task; it runs on the
 * worker, and its result or exception comes back to the test thread, where the comparisons are
 * made. The worker name in a DatabaseLocation decides who shares: two locations with one name get
 * one connection, on the file of whichever came first. An opening that fails does not throw from
 * the constructor but from the jobs that follow, and closing refuses new jobs while letting
 * earlier ones end.
 */
#include "core/database/app_database.h"
#include "core/platform/app_paths.h"
#include "core/utils/errors.h"
#include "support/database_test_support.h"
#include "support/test_environment.h"
#include "support/test_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Asks the connection itself which file it has open, so a test sees what the worker really uses,
// which can differ from the path in the location it passed.
QString mainFileOf(const AppDatabase& database)
{
    return readNow(database, [](SqlConnection& sql) {
        return sql.selectRows("SELECT file FROM pragma_database_list WHERE name = 'main'")
            .front()
            .get<QString>(u"file");
    });
}

// The fields carry no lock. The tests read them only after awaiting the jobs, when the worker has
// finished writing its part.
struct Journal {
    std::vector<int> ran;                      // written on the worker
    std::thread::id workerThread;              // written on the worker
    QList<int> resumed;                        // written where the jobs resumed
    QList<qint64> versions;
    std::vector<std::thread::id> resumedThreads;
};

// One job that notes the order it ran in and the schema version it saw, and where and in which
// order its coroutine resumed.
QCoro::Task<> noteOrder(const AppDatabase& database, int number, Journal& journal)
{
    // The job and the coroutine both keep a reference to the journal, so it must outlive them; the
    // number is copied into the job. Whatever stands after the co_await runs only once the worker
    // has delivered the version.
    journal.versions << co_await database.read([number, &journal](SqlConnection& sql) {
        journal.ran.push_back(number);
        journal.workerThread = std::this_thread::get_id();
        return sql.selectRows("PRAGMA user_version").front().get<qint64>(u"user_version");
    });
    journal.resumed << number;
    journal.resumedThreads.push_back(std::this_thread::get_id());
}

} // namespace

class AppDatabaseTest : public QObject {
    Q_OBJECT

private slots:
    void theDefaultDatabaseLivesInTheDocumentsFolder()
    {
        TestProfile profile;
        AppPaths paths = profile.paths();
        // SQLite has one temporary directory for the whole process. A folder private to this
        // profile would break the comparison with the shared folder in
        // sqliteKeepsItsTemporaryFilesInTheTemporaryFolder if this test started the first worker.
        paths.temporary = sharedTemporaryDirectory();
        const auto database = AppDatabase::openDefault(paths);

        const auto [version, foreignKeys] = readNow(*database, [](SqlConnection& sql) {
            return std::pair{rowsAsText(sql, "PRAGMA user_version"), rowsAsText(sql, "PRAGMA foreign_keys")};
        });
        QCOMPARE(version, QStringList{QStringLiteral("17")});
        QCOMPARE(foreignKeys, QStringList{QStringLiteral("1")});
        QCOMPARE(mainFileOf(*database), QDir(paths.documents).filePath(QStringLiteral("ostrel.sqlite")));
        QVERIFY(QFile::exists(QDir(paths.documents).filePath(QStringLiteral("ostrel.sqlite"))));
    }

    void jobsIssuedBeforeOpeningWaitAndRunInOrder()
    {
        TestDatabaseFolder folder;
        const auto database = folder.open();
        Journal journal;

        // All three are queued at once, before the worker has opened the file.
        auto first = noteOrder(*database, 1, journal);
        // Nothing is awaited between the three calls, so the later jobs are handed over without
        // waiting for the result of the first.
        auto second = noteOrder(*database, 2, journal);
        auto third = noteOrder(*database, 3, journal);
        await(std::move(first));
        await(std::move(second));
        await(std::move(third));

        QCOMPARE(journal.ran, (std::vector<int>{1, 2, 3}));
        QCOMPARE(journal.resumed, (QList<int>{1, 2, 3}));
        QCOMPARE(journal.versions, (QList<qint64>{17, 17, 17}));
        QVERIFY(journal.workerThread != std::this_thread::get_id());
        // The parentheses matter: they make a vector of three copies of the test thread's id, one
        // for each coroutine, where the worker's id must not turn up.
        QCOMPARE(journal.resumedThreads, std::vector<std::thread::id>(3, std::this_thread::get_id()));
    }

    void databasesOfOneNameShareTheFirstWorker()
    {
        TestDatabaseFolder folder;
        const DatabaseLocation first = folder.location(QStringLiteral("first.sqlite"));
        DatabaseLocation second = folder.location(QStringLiteral("second.sqlite"));
        // The name alone makes the two databases share a worker; their file paths stay different,
        // so the test can tell whose file was opened.
        second.workerName = first.workerName;

        const AppDatabase firstDatabase(first);
        const AppDatabase secondDatabase(second);
        writeNow(firstDatabase, [](SqlConnection& sql) { sql.execute("CREATE TEMP TABLE probe (value TEXT)"); });

        // A temporary table belongs to one connection: the second database sees it.
        QCOMPARE(
            readNow(secondDatabase, [](SqlConnection& sql) { return rowsAsText(sql, "SELECT count(*) FROM probe"); }),
            QStringList{QStringLiteral("0")});
        QCOMPARE(mainFileOf(secondDatabase), first.filePath);
        // The path of the second location is ignored altogether: not even an empty file appears
        // there.
        QVERIFY(!QFile::exists(second.filePath));
    }

    void twoStartersAtOnceShareOneWorker()
    {
        TestDatabaseFolder folder;
        const DatabaseLocation first = folder.location(QStringLiteral("first.sqlite"));
        DatabaseLocation second = folder.location(QStringLiteral("second.sqlite"));
        second.workerName = first.workerName;

        // Each pointer is filled on its own starter thread and read here only after both threads
        // have finished, so no lock is needed.
        std::unique_ptr<AppDatabase> firstDatabase;
        std::unique_ptr<AppDatabase> secondDatabase;
        std::unique_ptr<QThread> firstStarter(
            QThread::create([&] { firstDatabase = std::make_unique<AppDatabase>(first); }));
        std::unique_ptr<QThread> secondStarter(
            QThread::create([&] { secondDatabase = std::make_unique<AppDatabase>(second); }));
        firstStarter->start();
        secondStarter->start();
        // Polls until both constructors have returned, while the event loop of the test thread
        // keeps turning.
        QTRY_VERIFY(firstStarter->isFinished() && secondStarter->isFinished());

        const QString file = mainFileOf(*firstDatabase);
        QCOMPARE(mainFileOf(*secondDatabase), file);
        // Either starter may win the race, so both outcomes are accepted; what is fixed is that
        // the two databases agree on one file.
        QVERIFY(file == first.filePath || file == second.filePath);
    }

    void aFailedOpeningFailsEveryJobAlike_data()
    {
        // `textFile`, when given, is written with plain text before the database opens.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("textFile");
        QTest::addColumn<QString>("failure");

        QTest::newRow("not a database") << QStringLiteral("notes.sqlite") << QStringLiteral("notes.sqlite")
                                        << QStringLiteral("file is not a database");
        // The text file takes the name occupied, so no folder of that name can be made for
        // occupied/test.sqlite. The %1 is filled in by the test, since the path is known only at
        // run time.
        QTest::newRow("folder cannot be made") << QStringLiteral("occupied/test.sqlite") << QStringLiteral("occupied")
                                               << QStringLiteral("The database folder %1 cannot be created.");
        // With both names empty no text file is written and the database gets an empty path.
        QTest::newRow("no documents folder") << QString() << QString()
                                             << QStringLiteral("No documents directory is available for the database.");
    }

    void aFailedOpeningFailsEveryJobAlike()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, textFile);
        QFETCH(QString, failure);
        TestDatabaseFolder folder;
        if (!textFile.isEmpty()) {
            // The file object goes out of scope at the end of the block, which closes it, so the
            // text is on disk before the database opens.
            QFile file(folder.filePath(textFile));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Eight lines of 45 bytes make 360 bytes, more than the 100-byte header of an SQLite
            // file, so the content is what gets refused and not a file that is too short.
            file.write(QByteArray("This is a text file, not an SQLite database.\n").repeated(8));
        }
        DatabaseLocation location = folder.location();
        location.filePath = fileName.isEmpty() ? QString() : folder.filePath(fileName);
        const QString expected
            = failure.contains(u"%1") ? failure.arg(QFileInfo(location.filePath).absolutePath()) : failure;

        const AppDatabase database(location);
        // Same location, so the same worker name: this database joins the worker whose opening
        // fails and must report the identical message.
        const AppDatabase joining(location);
        QCOMPARE(messageOf<std::exception>([&] { readNow(database, [](SqlConnection&) {}); }), expected);
        QCOMPARE(messageOf<std::exception>([&] { writeNow(database, [](SqlConnection&) {}); }), expected);
        QCOMPARE(messageOf<std::exception>([&] { readNow(joining, [](SqlConnection&) {}); }), expected);
    }

    void sqliteKeepsItsTemporaryFilesInTheTemporaryFolder()
    {
        TestDatabaseFolder folder;
        // An empty job is enough: when it has returned, the worker has started and set the
        // directory. The temporary database lives until the end of this statement.
        readNow(*folder.open(), [](SqlConnection&) {});
        // Set once per process, by the first worker; every test passes the same folder.
        QCOMPARE(QString::fromUtf8(sqlite3_temp_directory), sharedTemporaryDirectory());
        QVERIFY(QDir(sharedTemporaryDirectory()).exists());
    }

    void commitsGoToAWriteAheadLogWithoutFullSyncing()
    {
        TestDatabaseFolder folder;
        const auto database = folder.open();
        const auto settings = [](SqlConnection& sql) {
            return rowsAsText(sql, "PRAGMA journal_mode") + rowsAsText(sql, "PRAGMA synchronous");
        };
        // synchronous 1 is NORMAL.
        QCOMPARE(readNow(*database, settings), (QStringList{QStringLiteral("wal"), QStringLiteral("1")}));
    }

    void closingEndsOnlyLaterJobs()
    {
        TestDatabaseFolder folder;
        DatabaseLocation location = folder.location(QStringLiteral("first.sqlite"));
        auto database = std::make_unique<AppDatabase>(location);

        // Handed over before close(), so it must still deliver its rows afterwards, although the
        // database already counts as closed.
        auto running = readTask(*database, [](SqlConnection& sql) { return rowsAsText(sql, "PRAGMA user_version"); });
        database->close();
        QVERIFY(database->isClosed());
        QCOMPARE(await(std::move(running)), QStringList{QStringLiteral("17")});
        QCOMPARE(messageOf<StateError>([&] { readNow(*database, [](SqlConnection&) {}); }),
                 QStringLiteral("The database is closed."));

        // Its worker ended with its last database: the name starts a new worker for a new file.
        location.filePath = folder.filePath(QStringLiteral("second.sqlite"));
        const AppDatabase reopened(location);
        QCOMPARE(mainFileOf(reopened), location.filePath);
    }

    // What teardown relies on: once close() has returned, every job handed over before it (the one
    // running and the ones queued behind it) has ended on the worker and committed, though no
    // coroutine has resumed yet; a job started after it fails at once.
    void closingWaitsForTheJobsHandedOverBeforeIt()
    {
        TestDatabaseFolder folder;
        auto database = folder.open();
        // Shared ownership keeps the counter alive for the jobs even if a failed comparison leaves
        // the test early; it is atomic because the worker counts while the test thread reads.
        const auto ended = std::make_shared<std::atomic<int>>(0);
        // The slow count keeps the worker busy, so the write that follows is still waiting when
        // close() is called.
        auto slow = [ended](SqlConnection& sql) {
            QStringList count = countSlowly(sql);
            ++*ended;
            return count;
        };
        auto queued = [ended](SqlConnection& sql) {
            sql.execute("CREATE TABLE drained (id INTEGER)");
            ++*ended;
        };
        Started<QStringList> running(readTask(*database, std::move(slow)));
        Started<void> writing(writeTask(*database, std::move(queued)));

        database->close();
        QCOMPARE(ended->load(), 2);
        QVERIFY(!running.done() && !writing.done());
        QCOMPARE(messageOf<StateError>([&] { readNow(*database, [](SqlConnection&) {}); }),
                 QStringLiteral("The database is closed."));
        // Read straight from the file, not through the closed database. A count of 0 means the
        // table exists and is empty; without the commit the query would find no table at all.
        QCOMPARE(firstValueOnFile(folder.filePath(), QStringLiteral("SELECT count(*) FROM drained")),
                 QStringLiteral("0"));

        QCOMPARE(running.result(), QStringList(QStringLiteral("1000000")));
        writing.result();
        // Closing a second time, now that both results have been collected, must be accepted too.
        database->close();
    }
};

CORVADI_TEST(AppDatabaseTest)
#include "app_database_test.moc"
