/*
 * Exercises the typed layer between C++ records and SQL rows: companions go in through insert and
 * update, records come out through selectFirst, raw rows through selectRows. Each slot of a
 * companion is absent, NULL or a value, and absent slots are left out of the statement, so the
 * table's default or the old value stands. Tests usually open a database with one user, write in
 * one job and read back in a later one. Where the stored form itself matters they read with plain
 * SQL, since a typed read would convert it back.
 */
#include "core/database/sql_connection.h"
#include "core/database/tables/app_settings.h"
#include "core/database/tables/tasks.h"
#include "core/database/tables/users.h"
#include "core/utils/errors.h"
#include "support/database_test_support.h"
#include "support/test_runner.h"

#include <QTest>

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <functional>

namespace {

// The user that openWithUser stores. Tasks and settings built below refer to it, so they need a
// database opened that way.
const QString userId = QStringLiteral("user-1");

// UTC is given explicitly so that the stored seconds do not depend on the time zone of the
// machine: noon on 2025-02-01 is 1738411200 everywhere.
Instant at(QDate day, QTime time)
{
    return instant::fromDateTime(QDateTime(day, time, Qt::UTC));
}

// Fills just the six columns an insert cannot do without, creation and update time being equal.
// Everything else stays absent, so a test can add the single slot it is about.
TasksCompanion requiredTask(const QString& id)
{
    return TasksCompanion::insert(id, userId, QStringLiteral("Write the script"), QDate(2025, 3, 1),
                                  at(QDate(2025, 2, 1), QTime(8, 0)), at(QDate(2025, 2, 1), QTime(8, 0)));
}

// The user is written before the database is handed out, so the caller's first job can already
// refer to it.
std::unique_ptr<AppDatabase> openWithUser(const TestDatabaseFolder& folder)
{
    auto database = folder.open();
    writeNow(*database, [](SqlConnection& sql) { insertUser(sql, userId); });
    return database;
}

// Reads in a job of its own, after the writing job has ended, so it sees what was stored and not
// the companion. The id must exist, since value() is called without a check.
TaskRecord storedTask(const AppDatabase& database, const QString& id)
{
    return readNow(database, [id](SqlConnection& sql) {
        return sql.selectFirst<TasksTable>("WHERE id = ?", id).value();
    });
}

} // namespace

class RecordLayerTest : public QObject {
    Q_OBJECT

private slots:
    void anInsertWritesOnlyThePresentSlots()
    {
        TestDatabaseFolder folder;
        const auto database = openWithUser(folder);
        writeNow(*database, [](SqlConnection& sql) { sql.insert(requiredTask(QStringLiteral("task-1"))); });

        // Starts from an empty record and sets what should differ from it. The priority medium was
        // never in the companion: it comes from the table's default, which applies because the
        // absent slot was left out of the insert.
        TaskRecord expected;
        expected.id = QStringLiteral("task-1");
        expected.userId = userId;
        expected.title = QStringLiteral("Write the script");
        expected.priority = QStringLiteral("medium");
        expected.scheduledDate = QDate(2025, 3, 1);
        expected.createdAt = at(QDate(2025, 2, 1), QTime(8, 0));
        expected.updatedAt = expected.createdAt;
        QCOMPARE(storedTask(*database, QStringLiteral("task-1")), expected);
    }

    void anUpdateChangesOnlyThePresentSlots()
    {
        TestDatabaseFolder folder;
        const auto database = openWithUser(folder);
        writeNow(*database, [](SqlConnection& sql) {
            TasksCompanion task = requiredTask(QStringLiteral("task-1"));
            // Gives the later update something to clear; with notes already NULL, setting them to
            // NULL would prove nothing.
            task.notes = QStringLiteral("two takes");
            sql.insert(task);
        });
        TaskRecord expected = storedTask(*database, QStringLiteral("task-1"));

        // Shows the three states at once: title and updatedAt get values, notes is present but
        // NULL and must be cleared, and the remaining slots are absent and must not be touched.
        TasksCompanion changes;
        changes.title = QStringLiteral("Record the intro");
        changes.notes = std::nullopt;
        changes.updatedAt = at(QDate(2025, 2, 2), QTime(9, 30));
        // The results are the numbers of rows changed. The second call names another user and
        // matches nothing; the third matches the row but has nothing to set, so it reports 0 as
        // well. Inside the braces the calls run from left to right.
        const auto [changed, unmatched, empty] = writeNow(*database, [changes](SqlConnection& sql) {
            return std::tuple{sql.update(changes, "WHERE id = ? AND user_id = ?", "task-1", userId),
                              sql.update(changes, "WHERE id = ? AND user_id = ?", "task-1", "user-2"),
                              sql.update(TasksCompanion{}, "WHERE id = ?", "task-1")};
        });

        QCOMPARE(changed, 1);
        QCOMPARE(unmatched, 0);
        QCOMPARE(empty, 0);
        // The expected record was read before the update, so the fields not named here are
        // compared with their old values.
        expected.title = QStringLiteral("Record the intro");
        expected.notes = std::nullopt;
        expected.updatedAt = at(QDate(2025, 2, 2), QTime(9, 30));
        QCOMPARE(storedTask(*database, QStringLiteral("task-1")), expected);
    }

    void aCompanionTheTableCannotTakeIsRefusedBeforeAnySql()
    {
        TestDatabaseFolder folder;
        const auto database = openWithUser(folder);
        // Every required slot is present, yet the title is an explicit NULL. That differs from an
        // absent title and gives its own message, "the column is not nullable".
        TasksCompanion nullTitle = requiredTask(QStringLiteral("task-1"));
        nullTitle.title = std::nullopt;
        // For an update no column is required, so only the NULL title may be reported; the NULL in
        // notes is allowed and must not appear among the complaints.
        TasksCompanion nullTitleOnly;
        nullTitleOnly.title = std::nullopt;
        nullTitleOnly.notes = std::nullopt;

        const QString absentTask = QStringLiteral(
            "TasksCompanion(id: <absent>, userId: <absent>, projectId: <absent>, contentId: <absent>, "
            "milestoneId: <absent>, title: <absent>, notes: <absent>, priority: <absent>, scheduledDate: <absent>, "
            "isCompleted: <absent>, completedAt: <absent>, createdAt: <absent>, updatedAt: <absent>)");
        // Each case holds a name, the write to try and the full message expected. The message
        // begins with the text form of the companion and then has one line for each column at
        // fault, in column order.
        const struct {
            const char* name;
            std::function<void(SqlConnection&)> write;
            QString message;
        } cases[] = {
            {"an empty insert lists every required column",
             [](SqlConnection& sql) { sql.insert(TasksCompanion{}); },
             absentTask + QStringLiteral(" cannot be written:\nid: a required value is missing\n"
                                         "userId: a required value is missing\ntitle: a required value is missing\n"
                                         "scheduledDate: a required value is missing\n"
                                         "createdAt: a required value is missing\n"
                                         "updatedAt: a required value is missing")},
            {"NULL in a NOT NULL column, on insert",
             [nullTitle](SqlConnection& sql) { sql.insert(nullTitle); },
             describe(nullTitle) + QStringLiteral(" cannot be written:\ntitle: the column is not nullable")},
            {"NULL in a NOT NULL column, on update, beside an allowed NULL",
             [nullTitleOnly](SqlConnection& sql) { sql.update(nullTitleOnly, "WHERE id = ?", "task-1"); },
             describe(nullTitleOnly) + QStringLiteral(" cannot be written:\ntitle: the column is not nullable")},
            {"a required instant missing",
             [](SqlConnection& sql) {
                 // Built by hand, without the insert helper that asks for the required values.
                 // Eight other columns are absent too, but only updatedAt is reported, as the
                 // table can fill in the rest.
                 AppSettingsCompanion settings;
                 settings.userId = userId;
                 sql.insert(settings);
             },
             QStringLiteral("AppSettingsCompanion(userId: user-1, themeMode: <absent>, weekStartsOn: <absent>, "
                            "defaultContentType: <absent>, defaultTargetPlatformsJson: <absent>, "
                            "defaultDurationSeconds: <absent>, defaultLanguage: <absent>, "
                            "defaultInitialStatus: <absent>, defaultStartPage: <absent>, "
                            "contentWritingInstructions: <absent>, updatedAt: <absent>) cannot be written:\n"
                            "updatedAt: a required value is missing")},
        };
        for (const auto& refused : cases) {
            const QString message = messageOf<InvalidDataError>([&] { writeNow(*database, refused.write); });
            // The cases run in one loop, so the name and the actual message are printed on failure
            // to show which one it was.
            QVERIFY2(message == refused.message, qPrintable(QString::fromLatin1(refused.name) + u'\n' + message));
        }
        // Both counts are added up, so a single 0 shows that no refused write left a row in either
        // table.
        QCOMPARE(readNow(*database,
                         [](SqlConnection& sql) {
                             return rowsAsText(sql, "SELECT (SELECT count(*) FROM tasks) + "
                                                    "(SELECT count(*) FROM app_settings)");
                         }),
                 QStringList{QStringLiteral("0")});
    }

    void valuesAreStoredInTheirSqlForms()
    {
        TestDatabaseFolder folder;
        const auto database = openWithUser(folder);
        writeNow(*database, [](SqlConnection& sql) {
            // Values chosen to be changed by storing: the creation time has 750 milliseconds,
            // which the column of whole seconds drops, so 1738411200 is stored. The date becomes
            // midnight UTC, 1740787200, and true becomes 1.
            TasksCompanion task
                = TasksCompanion::insert(QStringLiteral("task-1"), userId, QStringLiteral("Write"), QDate(2025, 3, 1),
                                         at(QDate(2025, 2, 1), QTime(12, 0)) + std::chrono::milliseconds(750),
                                         at(QDate(2025, 2, 1), QTime(12, 0)));
            task.isCompleted = true;
            sql.insert(task);
            TasksCompanion early = requiredTask(QStringLiteral("task-2"));
            // The day before the epoch gives a negative number, minus one day or -86400 seconds,
            // which must be stored and read back without slipping to a neighbouring day.
            early.scheduledDate = QDate(1969, 12, 31);
            sql.insert(early);
        });

        QCOMPARE(readNow(*database,
                         [](SqlConnection& sql) {
                             return rowsAsText(sql, "SELECT id, scheduled_date, is_completed, created_at FROM tasks "
                                                    "ORDER BY id");
                         }),
                 (QStringList{QStringLiteral("task-1|1740787200|1|1738411200"),
                              QStringLiteral("task-2|-86400|0|1738396800")}));
        const TaskRecord task = storedTask(*database, QStringLiteral("task-1"));
        // The typed read returns noon exactly: the 750 milliseconds are gone for good, so a record
        // read back can differ from the companion that was written.
        QCOMPARE(task.createdAt, at(QDate(2025, 2, 1), QTime(12, 0)));
        QCOMPARE(task.scheduledDate, QDate(2025, 3, 1));
        QVERIFY(task.isCompleted);
        QCOMPARE(storedTask(*database, QStringLiteral("task-2")).scheduledDate, QDate(1969, 12, 31));
    }

    void storedValuesReadBackTolerantly()
    {
        TestDatabaseFolder folder;
        const auto database = openWithUser(folder);
        writeNow(*database, [](SqlConnection& sql) {
            sql.insert(requiredTask(QStringLiteral("task-1")));
            // A date stored as an instant later in its UTC day, as an older writer might have left it.
            sql.execute("UPDATE tasks SET scheduled_date = ? WHERE id = ?", 1740787200 + 86399, "task-1");
        });
        // Adding 86399 seconds to midnight gives 23:59:59 on 2025-03-01. The time of day is
        // ignored when a date is read, so the result is still that day and not the next.
        QCOMPARE(storedTask(*database, QStringLiteral("task-1")).scheduledDate, QDate(2025, 3, 1));

        // Writes store true as 1, but reading also accepts another number such as 5 as true; zero
        // is false.
        const auto truths = readNow(*database, [](SqlConnection& sql) {
            return sql.selectRows("SELECT 5 AS five, 0 AS zero").front();
        });
        QVERIFY(truths.get<bool>(u"five"));
        QVERIFY(!truths.get<bool>(u"zero"));
    }

    void recordsCompareAndHashByEveryField()
    {
        TestDatabaseFolder folder;
        const auto database = openWithUser(folder);
        writeNow(*database, [](SqlConnection& sql) { sql.insert(requiredTask(QStringLiteral("task-1"))); });

        // Two separate reads give two independent records, so equality here rests on the field
        // values and not on shared data.
        const TaskRecord first = storedTask(*database, QStringLiteral("task-1"));
        const TaskRecord second = storedTask(*database, QStringLiteral("task-1"));
        QCOMPARE(first, second);
        QCOMPARE(qHash(first), qHash(second));

        TaskRecord changed = second;
        // One field is changed from NULL to an instant while the others stay equal, so a
        // comparison that skipped completedAt would be noticed.
        changed.completedAt = first.createdAt;
        QVERIFY(changed != first);
        // Hashes of unequal records may coincide in general; for this pair the difference shows
        // that completedAt goes into the hash.
        QVERIFY(qHash(changed) != qHash(first));
    }

    void textFormsNameEveryField()
    {
        UserRecord user;
        user.id = userId;
        user.displayName = QStringLiteral("Lin");
        user.avatarLabel = QStringLiteral("L");
        user.createdAt = fixtureInstant();
        user.updatedAt = fixtureInstant();
        QCOMPARE(describe(user), QStringLiteral("UserRecord(id: user-1, displayName: Lin, avatarLabel: L, "
                                                "createdAt: 2025-01-01T00:00:00.000Z, "
                                                "updatedAt: 2025-01-01T00:00:00.000Z)"));

        // Covers the forms a slot can take in the text: a value, <absent> for a slot never set,
        // and NULL for one set to no value. A false and a date are included because they have text
        // forms of their own.
        TasksCompanion task;
        task.id = QStringLiteral("task-1");
        task.notes = std::nullopt;
        task.isCompleted = false;
        task.scheduledDate = QDate(2025, 3, 1);
        QCOMPARE(describe(task), QStringLiteral("TasksCompanion(id: task-1, userId: <absent>, projectId: <absent>, "
                                                "contentId: <absent>, milestoneId: <absent>, title: <absent>, "
                                                "notes: NULL, priority: <absent>, scheduledDate: 2025-03-01, "
                                                "isCompleted: false, completedAt: <absent>, createdAt: <absent>, "
                                                "updatedAt: <absent>)"));
    }

    void insertModesDecideWhatAKeyConflictDoes()
    {
        TestDatabaseFolder folder;
        const auto database = openWithUser(folder);
        // Same key as the stored user, but each other value differs, so every mode leaves a
        // visible trace. The empty QTime counts as midnight, which makes the new creation time
        // 1748736000.
        UsersCompanion renamed = UsersCompanion::insert(userId, QStringLiteral("Lin Wei"), QStringLiteral("W"),
                                                        at(QDate(2025, 6, 1), QTime()), at(QDate(2025, 6, 1), QTime()));
        const auto names = [](SqlConnection& sql) {
            return rowsAsText(sql, "SELECT display_name, avatar_label, created_at FROM users");
        };

        // Stays 0 if the insert does not throw, and the comparison below then fails. The plain
        // insert is expected to reject an existing key.
        int code = 0;
        try {
            writeNow(*database, [renamed](SqlConnection& sql) { sql.insert(renamed); });
        } catch (const SQLite::Exception& failure) {
            code = failure.getExtendedErrorCode();
        }
        // The extended code tells a primary key conflict from other broken constraints, which
        // share one basic code.
        QCOMPARE(code, SQLITE_CONSTRAINT_PRIMARYKEY);

        // A return value of 0 means that no row was written. The old row, created at 1735689600,
        // must still be there unchanged.
        QCOMPARE(writeNow(*database,
                          [renamed](SqlConnection& sql) { return sql.insert(renamed, InsertMode::ignoreExisting); }),
                 0);
        QCOMPARE(readNow(*database, names), QStringList{QStringLiteral("Lin|L|1735689600")});

        // The update part takes every value of the new row but its key.
        QCOMPARE(writeNow(*database,
                          [renamed](SqlConnection& sql) { return sql.insert(renamed, InsertMode::updateExisting); }),
                 1);
        // Even created_at is replaced by the value of the new row, so this mode does not preserve
        // the original creation time.
        QCOMPARE(readNow(*database, names), QStringList{QStringLiteral("Lin Wei|W|1748736000")});
    }

    void valuesAreBoundNeverSpliced()
    {
        TestDatabaseFolder folder;
        const auto database = openWithUser(folder);
        // The quote and the bracket would end a literal if the title were pasted into the SQL
        // text. The zero character with a tail behind it checks that the value is bound by its
        // length and not cut at the first zero.
        const QString hostile = QStringLiteral("x'); DROP TABLE tasks; --") + QChar(u'\0') + QStringLiteral("tail");
        writeNow(*database, [hostile](SqlConnection& sql) {
            TasksCompanion task = requiredTask(QStringLiteral("task-1"));
            task.title = hostile;
            sql.insert(task);
        });
        // Reading the task back also shows that the table still exists.
        QCOMPARE(storedTask(*database, QStringLiteral("task-1")).title, hostile);
    }

    void rawRowsReadByColumnName()
    {
        TestDatabaseFolder folder;
        const auto database = folder.open();
        const SqlRow row = readNow(*database, [](SqlConnection& sql) {
            // The row comes from literals and one bound value, so no table is needed. It is
            // returned out of the job and read on the test thread afterwards.
            return sql.selectRows("SELECT ? AS number, 'word' AS word, NULL AS blank, 2.5 AS fraction", 42).front();
        });
        QCOMPARE(row.get<qint64>(u"number"), 42);
        QCOMPARE(row.get<QString>(u"word"), QStringLiteral("word"));
        QCOMPARE(row.get<double>(u"fraction"), 2.5);
        // NULL can be read only into an optional; asking for the plain type, as the next check
        // does, throws and names the column.
        QCOMPARE(row.get<std::optional<QString>>(u"blank"), std::nullopt);
        QCOMPARE(messageOf<UnexpectedNullError>([&] { row.get<QString>(u"blank"); }),
                 QStringLiteral("Unexpected NULL in the NOT NULL column blank."));
        // An unknown column is an error of its own kind, so a misspelt name is not mistaken for a
        // NULL.
        QCOMPARE(messageOf<ArgumentError>([&] { row.value(u"missing"); }),
                 QStringLiteral("The row has no such column."));
    }

    void misusedStatementsAreRefused()
    {
        TestDatabaseFolder folder;
        const auto database = folder.open();
        QCOMPARE(messageOf<ArgumentError>([&] {
                     // Two placeholders but one value. The numbers have to match, because SQLite
                     // itself would treat the unbound placeholder as NULL and go on.
                     readNow(*database, [](SqlConnection& sql) { sql.selectRows("SELECT ? + ?", 1); });
                 }),
                 QStringLiteral("The statement takes 2 values, 1 were given."));
        QCOMPARE(messageOf<ArgumentError>([&] {
                     // SQLite prepares only the first statement of a text and leaves the rest
                     // over, so a second one is refused instead of being silently skipped.
                     readNow(*database, [](SqlConnection& sql) { sql.execute("SELECT 1; SELECT 2"); });
                 }),
                 QStringLiteral("Exactly one SQL statement is expected."));
    }
};

CORVADI_TEST(RecordLayerTest)
#include "record_layer_test.moc"
