/*
 * Runs schema upgrades on files built by SQL scripts of older versions and checks what they look
 * like at version 17. writeFixtures makes the file first, then a TestDatabaseFolder opens the same
 * path, and the first job either finds the upgraded file or receives the failure. One data-driven
 * test compares the whole schema with that of a newly created file, a second compares selected
 * rows. The remaining two cover refusals, a broken foreign key and a file of a newer version,
 * where digests taken before and after show that the bytes on disk did not change.
 */
#include "core/database/sql_connection.h"
#include "core/utils/errors.h"
#include "support/database_test_support.h"
#include "support/test_runner.h"

#include <QTest>

#include <utility>

namespace {

// The scripts that build a file of one version; version 6 is written over version 5, later
// versions over version 9.
QStringList fixtureScripts(std::initializer_list<int> versions)
{
    QStringList scripts;
    for (int version : versions) {
        // The number is padded to two digits with a zero: 5 gives version_05.sql and 11 gives
        // version_11.sql. The list keeps the order of the arguments, which matters because a later
        // script builds on the tables of an earlier one.
        scripts << QStringLiteral(":/fixtures/version_%1.sql").arg(version, 2, 10, QLatin1Char('0'));
    }
    return scripts;
}

// The reference for an upgrade is whatever the current code creates from nothing, so no copy of
// the schema has to be kept here. The separate file name leaves the folder's default path free for
// the old file under test.
QStringList freshSchema(const TestDatabaseFolder& folder)
{
    const auto database = folder.open(QStringLiteral("fresh.sqlite"));
    return readNow(*database, [](SqlConnection& sql) { return schemaOf(sql); });
}

// Its milestone_id names a milestone that does not exist, while the rest of the row is ordinary.
// Added to a version 7 file, it is the single fault that the foreign key check has to find.
const QString orphanTask = QStringLiteral(
    "INSERT INTO tasks (id, user_id, title, scheduled_date, created_at, updated_at, milestone_id) "
    "VALUES ('task-2', 'user-1', 'Orphan', 1740787200, 1735700000, 1735700000, 'missing-milestone')");

} // namespace

class MigrationTest : public QObject {
    Q_OBJECT

private slots:
    // The scripts build the old file and extraSql alters it further. keptExtras holds the schema
    // lines that the upgraded file should have beyond a fresh one, in the text form schemaOf
    // produces.
    void upgradesReachTheCurrentSchema_data()
    {
        QTest::addColumn<QStringList>("scripts");
        QTest::addColumn<QString>("extraSql");
        QTest::addColumn<QStringList>("keptExtras");

        QTest::newRow("version 1") << fixtureScripts({1}) << QString() << QStringList();
        QTest::newRow("version 5") << fixtureScripts({5}) << QString() << QStringList();
        QTest::newRow("version 6") << fixtureScripts({5, 6}) << QString() << QStringList();
        // SQLite drops the indexes of a table along with the table, so a rebuild has to create
        // this one again. A fresh file has no such index, which is why it is listed as an extra.
        QTest::newRow("version 7, whose tasks rebuild keeps its own index")
            << fixtureScripts({7}) << QString()
            << QStringList{QStringLiteral("index idx_tasks_title on tasks (title) unique=0 partial=0")};
        QTest::newRow("version 9") << fixtureScripts({9}) << QString() << QStringList();
        QTest::newRow("version 11, settings without default_language") << fixtureScripts({9, 11}) << QString()
                                                                      << QStringList();
        // No extras are listed, so the upgrade must end with the same app_settings table as a
        // fresh file even though it finds none to alter.
        QTest::newRow("version 11 without a settings table")
            << fixtureScripts({9, 11}) << QStringLiteral("DROP TABLE app_settings") << QStringList();
        // The column legacy_note marks the table as the file's own: it would vanish if the upgrade
        // dropped the table and made it anew. The other columns must equal those of a fresh file,
        // since the comparison covers the full schema.
        QTest::newRow("version 11 with an AI provider table of its own, kept as it is")
            << fixtureScripts({9, 11})
            << QStringLiteral("CREATE TABLE ai_provider_configs (id TEXT NOT NULL PRIMARY KEY, "
                              "user_id TEXT NOT NULL REFERENCES users (id), provider_name TEXT NOT NULL, "
                              "provider_type TEXT NOT NULL, base_url TEXT NOT NULL, model TEXT NOT NULL, "
                              "enabled INTEGER NOT NULL DEFAULT 1, is_default_for_content INTEGER NOT NULL DEFAULT 0, "
                              "created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL, legacy_note TEXT NULL)")
            << QStringList{QStringLiteral("column ai_provider_configs.legacy_note TEXT notnull=0 default=NULL key=0")};
        QTest::newRow("version 13") << fixtureScripts({9, 11, 13}) << QString() << QStringList();
        QTest::newRow("version 15") << fixtureScripts({9, 11, 13, 15}) << QString() << QStringList();
    }

    void upgradesReachTheCurrentSchema()
    {
        QFETCH(QStringList, scripts);
        QFETCH(QString, extraSql);
        QFETCH(QStringList, keptExtras);
        TestDatabaseFolder folder;
        // The extras are appended at the end and the lists are compared by position, so the sum is
        // sorted again. This relies on schemaOf giving its lines in sorted order.
        QStringList expected = freshSchema(folder) + keptExtras;
        expected.sort();

        // The old file must be complete before the database opens on the same path; otherwise the
        // worker would create a fresh one and nothing would be upgraded.
        writeFixtures(folder.filePath(), scripts, extraSql);
        const auto database = folder.open();
        const auto [schema, version, foreignKeys] = readNow(*database, [](SqlConnection& sql) {
            // The foreign_keys setting belongs to the connection and is not stored in the file, so
            // it has to be read on the connection that ran the upgrade. The value 1 shows that
            // enforcement is on once the upgrade is over.
            return std::tuple{schemaOf(sql), rowsAsText(sql, "PRAGMA user_version"),
                              rowsAsText(sql, "PRAGMA foreign_keys")};
        });
        QCOMPARE(schema, expected);
        QCOMPARE(version, QStringList{QStringLiteral("17")});
        QCOMPARE(foreignKeys, QStringList{QStringLiteral("1")});
    }

    // Expected rows are written as rowsAsText prints them: the columns joined by a bar, NULL
    // spelled out. Queries that can give several rows of one table sort by id, because SQL
    // promises no order without it.
    void upgradesCarryTheDataForward_data()
    {
        QTest::addColumn<QStringList>("scripts");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("version 1: primary platforms outside the early three become douyin")
            << fixtureScripts({1}) << QStringLiteral("SELECT id, platform FROM content_items ORDER BY id")
            << QStringList{"content-1|douyin", "content-2|douyin"};
        // The new id is the content id behind a fixed prefix, as in legacy-publication-content-1.
        // That item is published and has its actual time, 1740100000; content-2 is still an idea
        // and gets a planned publication without any times.
        QTest::newRow("version 1: one legacy publication per content item")
            << fixtureScripts({1})
            << QStringLiteral("SELECT id, user_id, content_id, platform, publish_status, planned_publish_time, "
                              "actual_publish_time, original_url, platform_post_id, created_at, updated_at "
                              "FROM platform_publications ORDER BY id")
            << QStringList{"legacy-publication-content-1|user-1|content-1|douyin|published|1740000000|1740100000|"
                           "NULL|NULL|1735800000|1740100000",
                           "legacy-publication-content-2|user-1|content-2|douyin|planned|NULL|NULL|NULL|NULL|"
                           "1735900000|1735900000"};
        // The time 1740100000 is the same one the publication of content-1 carries, so item and
        // publication agree; content-2 has no time and must not be given one.
        QTest::newRow("version 1: publish times survive the back-fill")
            << fixtureScripts({1}) << QStringLiteral("SELECT id, published_at FROM content_items ORDER BY id")
            << QStringList{"content-1|1740100000", "content-2|NULL"};
        // Both the id and the fingerprint are derived from the content id, which keeps them
        // distinct for each item. The creation time is that of the old item, 1735800000 for
        // content-1, and not the moment of the upgrade.
        QTest::newRow("version 1: one legacy origin record per content item")
            << fixtureScripts({1})
            << QStringLiteral("SELECT id, user_id, content_id, source_type, source_name, source_agent, original_url, "
                              "raw_source_text, source_request_id, draft_fingerprint, created_at "
                              "FROM content_sources ORDER BY id")
            << QStringList{"legacy-source-content-1|user-1|content-1|manual|Ostrel|NULL|NULL|NULL|NULL|"
                           "legacy:content-1|1735800000",
                           "legacy-source-content-2|user-1|content-2|manual|Ostrel|NULL|NULL|NULL|NULL|"
                           "legacy:content-2|1735900000"};
        QTest::newRow("version 1: new task columns take their defaults")
            << fixtureScripts({1})
            << QStringLiteral("SELECT id, project_id, priority, content_id, milestone_id, is_completed, completed_at "
                              "FROM tasks")
            << QStringList{"task-1|project-1|medium|NULL|NULL|1|1740800000"};
        QTest::newRow("version 1: new project columns take their defaults")
            << fixtureScripts({1})
            << QStringLiteral("SELECT id, progress, start_date, target_date, tags_json FROM projects")
            << QStringList{"project-1|0|NULL|NULL|[]"};
        // The note of content-2 shows that old text is copied, while short_video and the empty
        // JSON list show the defaults of columns the old table lacked.
        QTest::newRow("version 1: the content rebuild keeps old values and defaults the new columns")
            << fixtureScripts({1})
            << QStringLiteral("SELECT id, title, stage, notes, description, project_id, content_type, topics_json "
                              "FROM content_items ORDER BY id")
            << QStringList{"content-1|Episode 1|published|NULL|NULL|NULL|short_video|[]",
                           "content-2|Rough idea|idea|keep it short|NULL|NULL|short_video|[]"};
        // The priority low is telling: the default is medium, as the version 1 row shows, so a
        // rebuild that forgot to copy this column would be noticed.
        QTest::newRow("version 5: tasks gain empty links through their rebuild")
            << fixtureScripts({5})
            << QStringLiteral("SELECT id, project_id, content_id, milestone_id, priority, title FROM tasks")
            << QStringList{"task-1|project-1|NULL|NULL|low|Write the script"};
        // The join puts both places that hold the publish time side by side. A publication whose
        // content_id matched no item would drop out of the result and fail the comparison.
        QTest::newRow("version 5: publications from published and planned items, publish times kept")
            << fixtureScripts({5})
            << QStringLiteral("SELECT p.id, p.platform, p.publish_status, p.actual_publish_time, c.published_at "
                              "FROM platform_publications p JOIN content_items c ON c.id = p.content_id ORDER BY p.id")
            << QStringList{"legacy-publication-content-1|wechat_channels|published|1740100000|1740100000",
                           "legacy-publication-content-2|xiaohongshu|planned|NULL|NULL"};
        // Files of versions 5 and 6 hold the same content items and must end up with the same
        // rows, so one expectation serves both.
        const std::pair<int, QStringList> filesBeforeTheProjectLink[]{{5, fixtureScripts({5})},
                                                                      {6, fixtureScripts({5, 6})}};
        for (const auto& [version, scripts] : filesBeforeTheProjectLink) {
            // addRow formats the name like printf, giving each pass of the loop a name of its own,
            // such as "version 5: content items gain...".
            QTest::addRow("version %d: content items gain the project link and the details, keeping their values",
                          version)
                << scripts
                << QStringLiteral("SELECT id, project_id, platform, description, notes, subtitle, content_type, "
                                  "topics_json, planned_record_date FROM content_items ORDER BY id")
                << QStringList{"content-1|NULL|wechat_channels|Opening episode|NULL|NULL|short_video|[]|NULL",
                               "content-2|NULL|xiaohongshu|NULL|keep it short|NULL|short_video|[]|NULL"};
        }
        // This is the task of the version 5 file, but here the version 6 script has given it a
        // content item and a milestone. The rebuild must copy those links, where for version 5 it
        // leaves them NULL.
        QTest::newRow("version 6: tasks keep their links through the rebuild")
            << fixtureScripts({5, 6})
            << QStringLiteral("SELECT id, project_id, content_id, milestone_id, priority, title FROM tasks")
            << QStringList{"task-1|project-1|content-1|milestone-1|low|Write the script"};
        // Here bilibili stays as it is, unlike in a version 1 file, where platforms outside the
        // early three are turned into douyin. That replacement must not run on later files.
        QTest::newRow("version 7: content columns of version 8 added, project link kept, platforms kept")
            << fixtureScripts({7})
            << QStringLiteral("SELECT id, project_id, platform, subtitle, content_type, topics_json, "
                              "planned_record_date FROM content_items ORDER BY id")
            << QStringList{"content-1|project-1|xiaohongshu|NULL|short_video|[]|NULL",
                           "content-2|NULL|bilibili|NULL|short_video|[]|NULL"};
        QTest::newRow("version 7: tasks keep their rows and links through the rebuild")
            << fixtureScripts({7})
            << QStringLiteral("SELECT id, project_id, content_id, milestone_id, priority, title FROM tasks")
            << QStringList{"task-1|project-1|content-1|milestone-1|high|Record episode 1"};
        // The status follows the item: a planned one has no actual time, a published one carries
        // its own, 1740100000 for content-2.
        QTest::newRow("version 7: publications from published and planned items")
            << fixtureScripts({7})
            << QStringLiteral("SELECT id, platform, publish_status, actual_publish_time FROM platform_publications "
                              "ORDER BY id")
            << QStringList{"legacy-publication-content-1|xiaohongshu|planned|NULL",
                           "legacy-publication-content-2|bilibili|published|1740100000"};
        // An item without any actual publish time keeps NULL; nothing is made up from planned or
        // creation times.
        QTest::newRow("version 9: the back-fill takes the earliest actual publish time, or none")
            << fixtureScripts({9}) << QStringLiteral("SELECT id, published_at FROM content_items ORDER BY id")
            << QStringList{"content-1|NULL", "content-2|1740200000"};
        QTest::newRow("version 9: legacy origin records")
            << fixtureScripts({9}) << QStringLiteral("SELECT id, draft_fingerprint FROM content_sources ORDER BY id")
            << QStringList{"legacy-source-content-1|legacy:content-1", "legacy-source-content-2|legacy:content-2"};
        // Only default_language is filled in by the upgrade. The other values must come through as
        // they were, updated_at included, so the upgrade may not stamp the row as changed.
        QTest::newRow("version 11: settings gain exactly default_language")
            << fixtureScripts({9, 11})
            << QStringLiteral("SELECT user_id, theme_mode, week_starts_on, default_content_type, "
                              "default_target_platforms_json, default_duration_seconds, default_language, "
                              "default_initial_status, default_start_page, content_writing_instructions, updated_at "
                              "FROM app_settings")
            << QStringList{"user-1|dark|7|long_video|[\"bilibili\"]|50|zh-CN|editing|content|Short sentences.|"
                           "1736000000"};
        // The left join keeps content-2 in the result although it has no origin record. Its NULLs
        // show that files from version 11 on get no legacy records, unlike those of version 9.
        QTest::newRow("version 11: origin records and publish times are left alone")
            << fixtureScripts({9, 11})
            << QStringLiteral("SELECT c.id, c.published_at, s.id AS source_id FROM content_items c "
                              "LEFT JOIN content_sources s ON s.content_id = c.id ORDER BY c.id")
            << QStringList{"content-1|1740100000|source-1", "content-2|NULL|NULL"};
        // An inner join on the user: if either table lost its row, the result would be empty
        // instead of one line.
        QTest::newRow("version 13: AI providers and teleprompter preferences are kept")
            << fixtureScripts({9, 11, 13})
            << QStringLiteral("SELECT a.provider_name, a.enabled, a.is_default_for_content, t.font_size, "
                              "t.countdown_seconds FROM ai_provider_configs a JOIN teleprompter_preferences t "
                              "ON t.user_id = a.user_id")
            << QStringList{"Work|1|1|48|5"};
        // The two tables are joined without a condition, so one row in each gives exactly one
        // line. A lost row would give none and a doubled one two.
        QTest::newRow("version 15: the outbox and the inbox are kept")
            << fixtureScripts({9, 11, 13, 15})
            << QStringLiteral("SELECT r.resource_id, r.sync_status, i.id, i.status FROM sync_records r, inbox_items i")
            << QStringList{"content-1|synced|inbox-1|unprocessed"};
        // The column is new to this file and stays NULL for the old record.
        QTest::newRow("version 15: outbox records have no unanswered writes")
            << fixtureScripts({9, 11, 13, 15})
            << QStringLiteral("SELECT resource_id, unanswered_writes_json FROM sync_records")
            << QStringList{"content-1|NULL"};
    }

    void upgradesCarryTheDataForward()
    {
        QFETCH(QStringList, scripts);
        QFETCH(QString, query);
        QFETCH(QStringList, rows);
        TestDatabaseFolder folder;
        writeFixtures(folder.filePath(), scripts);
        const auto database = folder.open();
        // SqlConnection takes the query as a standard string. The job may hold it by reference
        // because readNow comes back only with the job's result.
        const std::string sql = query.toStdString();
        QCOMPARE(readNow(*database, [&sql](SqlConnection& connection) { return rowsAsText(connection, sql); }), rows);
    }

    void aBrokenForeignKeyFailsTheUpgradeAndLeavesTheFileAsItWas()
    {
        TestDatabaseFolder folder;
        const QString path = folder.filePath();
        // The version 7 file already holds task-1, so the orphan becomes row 2, the rowid named in
        // the expected message. The message also names the child table and the parent table.
        writeFixtures(path, fixtureScripts({7}), orphanTask);
        // Taken after the fixture is complete and before any database opens it, so every byte the
        // failed upgrade might change in the file counts.
        const QByteArray before = digestOf(path);
        const QString failure =
            QStringLiteral("Database migration failed foreign key integrity check: tasks(rowid: 2) -> milestones");
        {
            // The inner block destroys the database, and with it the open file, before the digest
            // is taken again.
            const auto database = folder.open();
            // The second attempt checks that the failure stays: a later job gets the same message
            // and never runs on a half-upgraded file.
            for (int attempt = 0; attempt < 2; ++attempt) {
                QCOMPARE(messageOf<StateError>([&] { readNow(*database, [](SqlConnection&) {}); }), failure);
            }
        }
        QCOMPARE(digestOf(path), before);
        QCOMPARE(userVersionOf(path), 7);

        // Nothing of the failed attempt is left to trip over: once the data is repaired, the same
        // upgrade runs again from version 7 and succeeds.
        executeOnFile(path, QStringLiteral("DELETE FROM tasks WHERE id = 'task-2'"));
        // A failed AppDatabase does not recover by itself; the retry needs a new one, opened after
        // the file has been repaired.
        const auto retried = folder.open();
        QCOMPARE(readNow(*retried, [](SqlConnection& sql) { return rowsAsText(sql, "PRAGMA user_version"); }),
                 QStringList{QStringLiteral("17")});
    }

    void aFileOfANewerVersionIsRefusedUntouched()
    {
        TestDatabaseFolder folder;
        const QString path = folder.filePath();
        // Creates a file at the current version. The temporary database is gone at the end of the
        // statement, so the next line can change the file from outside.
        readNow(*folder.open(), [](SqlConnection&) {});
        // 18 is the smallest version that must be refused, one above the 17 of this build. Only
        // the number changes; the tables are still those of version 17.
        executeOnFile(path, QStringLiteral("PRAGMA user_version = 18"));
        const QByteArray before = digestOf(path);

        const auto database = folder.open();
        QCOMPARE(messageOf<StateError>([&] { readNow(*database, [](SqlConnection&) {}); }),
                 QStringLiteral("The database file has schema version 18, newer than version 17 of this build; it "
                                "is left untouched."));
        // Writes are refused with the same text as reads, before the job itself gets to run.
        QCOMPARE(messageOf<StateError>([&] { writeNow(*database, [](SqlConnection&) {}); }),
                 QStringLiteral("The database file has schema version 18, newer than version 17 of this build; it "
                                "is left untouched."));
        // Closed before the digest is taken, so that a change made while closing would show up as
        // well.
        database->close();
        QCOMPARE(digestOf(path), before);
        QCOMPARE(userVersionOf(path), 18);
    }
};

CORVADI_TEST(MigrationTest)
#include "migration_test.moc"
