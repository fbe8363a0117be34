/*
 * Checks the schema of a freshly created SQLite database from the outside: its tables and indexes,
 * the values a sparse row ends up with, and how its CHECK, foreign key and uniqueness rules answer
 * writes. Small builders make rows with fixed ids such as "project-1" and "content-1", and
 * insertWorld links them into one connected set that most tests start from. A test then writes
 * through writeNow, or through constraintFailureOf when a refusal is possible, and compares either
 * the SQLite code or the rows read back as text joined with '|'. Because the builders refer to
 * each other's ids by literal, parent rows have to be inserted before their children.
 */
#include "core/database/sql_connection.h"
#include "core/database/tables/ai_provider_configs.h"
#include "core/database/tables/app_settings.h"
#include "core/database/tables/content_items.h"
#include "core/database/tables/content_sources.h"
#include "core/database/tables/conversion_sessions.h"
#include "core/database/tables/inbox_items.h"
#include "core/database/tables/milestones.h"
#include "core/database/tables/platform_publications.h"
#include "core/database/tables/projects.h"
#include "core/database/tables/tasks.h"
#include "core/database/tables/teleprompter_preferences.h"
#include "support/database_test_support.h"
#include "support/test_runner.h"

#include <QTest>

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <functional>

namespace {

// One instant for every row built here, so each creation and update time reads back as the same
// number, 1735689600 (2025-01-01 00:00 UTC), and expected rows can be written out in full.
const Instant created = fixtureInstant();

// A companion with the slots its table shares with most others: key, owner and instants.
template <typename Companion>
Companion ownedRow(const QString& id, const QString& userId = QStringLiteral("user-1"))
{
    Companion row;
    row.id = id;
    row.userId = userId;
    row.createdAt = created;
    // Companions without an update time, as a draft revision with its single instant, skip this
    // assignment at compile time. The check works because row has a dependent type; the untaken
    // branch is then never instantiated.
    if constexpr (requires { row.updatedAt; }) {
        row.updatedAt = created;
    }
    return row;
}

// Sets only the name beyond the shared slots. The fields left alone are what the defaults test
// observes, for example a status that reads back as "active", so filling in more here would weaken
// that test.
ProjectsCompanion project(const QString& id)
{
    auto row = ownedRow<ProjectsCompanion>(id);
    row.name = QStringLiteral("Spring series");
    return row;
}

// Belongs to "project-1", which must already be in the database, or the insert breaks the foreign
// key.
MilestonesCompanion milestone(const QString& id)
{
    auto row = ownedRow<MilestonesCompanion>(id);
    row.projectId = QStringLiteral("project-1");
    row.title = QStringLiteral("Recording");
    return row;
}

// Leaves the project link unset on purpose: the defaults test inserts this row as it is and
// expects NULL there, while insertWorld adds the link itself.
ContentItemsCompanion contentItem(const QString& id)
{
    auto row = ownedRow<ContentItemsCompanion>(id);
    row.title = QStringLiteral("Episode 1");
    row.platform = QStringLiteral("douyin");
    return row;
}

// User and platform are parameters and the item is fixed at "content-1", because the duplicate
// tests vary the user while the item and platform stay the same.
PlatformPublicationsCompanion publication(const QString& id, const QString& userId, const QString& platform)
{
    auto row = ownedRow<PlatformPublicationsCompanion>(id, userId);
    row.contentId = QStringLiteral("content-1");
    row.platform = platform;
    return row;
}

ContentSourcesCompanion source(const QString& id, const QString& userId, const QString& contentId,
                               std::optional<QString> requestId)
{
    // The fifth argument is built from the content id, so sources of different items also differ
    // there: "content-2" gives "manual:content-2". A clash between two such rows then comes from
    // the key under test and not from this value.
    ContentSourcesCompanion row = ContentSourcesCompanion::insert(id, userId, contentId, QStringLiteral("manual"),
                                                                  QStringLiteral("manual:") + contentId, created);
    row.sourceRequestId = std::move(requestId);
    return row;
}

InboxItemsCompanion inboxItem(const QString& id)
{
    auto row = ownedRow<InboxItemsCompanion>(id);
    row.type = QStringLiteral("idea");
    row.title = QStringLiteral("Street food");
    row.summary = QStringLiteral("Night markets");
    return row;
}

// Hangs on "inbox-1" and leaves both the converted content and the current revision unset; callers
// that need those links set them on the returned row.
ConversionSessionsCompanion session(const QString& id)
{
    auto row = ownedRow<ConversionSessionsCompanion>(id);
    row.inboxItemId = QStringLiteral("inbox-1");
    return row;
}

// The session and the number are parameters because together they form the key that
// keysRefuseDuplicates probes: the same number is refused within one session and accepted in
// another.
DraftRevisionsCompanion revision(const QString& id, const QString& sessionId, qint64 number)
{
    auto row = ownedRow<DraftRevisionsCompanion>(id);
    row.sessionId = sessionId;
    row.revisionNumber = number;
    row.draftJson = QStringLiteral("{}");
    row.source = QStringLiteral("ai");
    return row;
}

// The date is stored as seconds at UTC midnight: 2025-03-01 lies 59 days after the fixture
// instant, so 1735689600 + 59 * 86400 = 1740787200, the value expected in the defaults test.
TasksCompanion task(const QString& id)
{
    return TasksCompanion::insert(id, QStringLiteral("user-1"), QStringLiteral("Record"), QDate(2025, 3, 1), created,
                                  created);
}

// Two users; a project with a milestone; a content item with a publication and an origin record;
// an inbox item converted into it through a session with one revision; a task linked to the
// project, the milestone and the content item.
void insertWorld(SqlConnection& sql)
{
    insertUser(sql, QStringLiteral("user-1"));
    // Owns no rows in this set. It exists so that tests can insert a row for another user without
    // tripping over the foreign key to users.
    insertUser(sql, QStringLiteral("user-2"));
    sql.insert(project(QStringLiteral("project-1")));
    sql.insert(milestone(QStringLiteral("milestone-1")));
    ContentItemsCompanion item = contentItem(QStringLiteral("content-1"));
    item.projectId = QStringLiteral("project-1");
    sql.insert(item);
    sql.insert(publication(QStringLiteral("publication-1"), QStringLiteral("user-1"), QStringLiteral("douyin")));
    sql.insert(source(QStringLiteral("source-1"), QStringLiteral("user-1"), QStringLiteral("content-1"), std::nullopt));
    InboxItemsCompanion inbox = inboxItem(QStringLiteral("inbox-1"));
    inbox.convertedContentId = QStringLiteral("content-1");
    sql.insert(inbox);
    ConversionSessionsCompanion conversion = session(QStringLiteral("session-1"));
    conversion.convertedContentId = QStringLiteral("content-1");
    // Names a revision that is inserted only two statements later. That order is possible because
    // the schema does not enforce this column as a reference; the revision does need its session
    // first, so enforcing both directions at once would leave no valid order for these plain
    // inserts.
    conversion.currentRevisionId = QStringLiteral("revision-1");
    sql.insert(conversion);
    sql.insert(revision(QStringLiteral("revision-1"), QStringLiteral("session-1"), 1));
    TasksCompanion linked = task(QStringLiteral("task-1"));
    linked.projectId = QStringLiteral("project-1");
    linked.milestoneId = QStringLiteral("milestone-1");
    linked.contentId = QStringLiteral("content-1");
    sql.insert(linked);
}

// The caller keeps the folder as a local declared before the database, so the database is
// destroyed first and never outlives the folder it was opened from.
std::unique_ptr<AppDatabase> openWorld(const TestDatabaseFolder& folder)
{
    auto database = folder.open();
    writeNow(*database, insertWorld);
    return database;
}

// The extended SQLite code of the constraint failure that `write` meets, 0 when none.
int constraintFailureOf(const AppDatabase& database, std::function<void(SqlConnection&)> write)
{
    // Relies on writeNow passing an exception thrown inside the write on to its caller. The
    // extended code is returned because the primary one is SQLITE_CONSTRAINT for every kind of
    // violation and could not tell a CHECK from a UNIQUE or foreign key failure. Exceptions of
    // other types are not caught and fail the test.
    try {
        writeNow(database, std::move(write));
    } catch (const SQLite::Exception& failure) {
        return failure.getExtendedErrorCode();
    }
    return 0;
}

// The lambda copies only the view, not the characters, so the query text has to stay alive until
// readNow returns. Literals and the named string in the defaults test both do.
QStringList rowsOf(const AppDatabase& database, std::string_view query)
{
    return readNow(database, [query](SqlConnection& sql) { return rowsAsText(sql, query); });
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which supply rows to the
// slot of the same name. Each test makes its own folder and database, so no test depends on what
// another one wrote.
class SchemaTest : public QObject {
    Q_OBJECT

private slots:
    void aFreshFileHasEveryTableAndIndex()
    {
        TestDatabaseFolder folder;
        const auto database = folder.open();
        // The list is exact and ordered, so an added table fails the test until it is listed here.
        // Internal tables are not filtered out either: a column declared AUTOINCREMENT would bring
        // in sqlite_sequence. The parentheses around multi-element lists keep the macro from
        // splitting them at their commas.
        QCOMPARE(rowsOf(*database, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                 (QStringList{"ai_provider_configs", "app_settings", "content_items", "content_sources",
                              "conversion_sessions", "draft_revisions", "inbox_items", "milestones",
                              "platform_publications", "projects", "sync_cursors", "sync_records", "tasks",
                              "teleprompter_preferences", "users"}));
        // SQLite stores a null sql for the indexes it creates itself to back PRIMARY KEY and
        // UNIQUE constraints, so this condition leaves just those made by CREATE INDEX. Pairing
        // each name with its table also catches an index put on the wrong one.
        QCOMPARE(rowsOf(*database, "SELECT name || ' ' || tbl_name FROM sqlite_master "
                                   "WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"),
                 (QStringList{"idx_ai_provider_configs_user_default ai_provider_configs",
                              "idx_content_items_user_project_stage content_items",
                              "idx_content_items_user_stage content_items",
                              "idx_content_sources_user_request content_sources",
                              "idx_content_sources_user_type_created content_sources",
                              "idx_conversion_sessions_user_inbox_updated conversion_sessions",
                              "idx_draft_revisions_session_number draft_revisions",
                              "idx_inbox_items_user_status_updated inbox_items",
                              "idx_inbox_items_user_type_updated inbox_items",
                              "idx_milestones_user_project_sort milestones",
                              "idx_platform_publications_user_content platform_publications",
                              "idx_platform_publications_user_platform platform_publications",
                              "idx_projects_user_status projects",
                              "idx_tasks_user_content_completed tasks",
                              "idx_tasks_user_date_completed tasks",
                              "idx_tasks_user_milestone_completed tasks",
                              "idx_tasks_user_project_completed tasks"}));
        // SQLite keeps the text of the CREATE TABLE statement, so this comparison covers quoting,
        // column order and spacing as well as meaning. It pins the three SET NULL links, the
        // 'medium' default and the CHECK on is_completed; a harmless rewording of the statement
        // fails it too.
        QCOMPARE(rowsOf(*database, "SELECT sql FROM sqlite_master WHERE name = 'tasks'"),
                 QStringList{QStringLiteral(
                     "CREATE TABLE \"tasks\" (\"id\" TEXT NOT NULL, \"user_id\" TEXT NOT NULL REFERENCES users (id), "
                     "\"project_id\" TEXT NULL REFERENCES projects (id) ON DELETE SET NULL, "
                     "\"content_id\" TEXT NULL REFERENCES content_items (id) ON DELETE SET NULL, "
                     "\"milestone_id\" TEXT NULL REFERENCES milestones (id) ON DELETE SET NULL, "
                     "\"title\" TEXT NOT NULL, \"notes\" TEXT NULL, \"priority\" TEXT NOT NULL DEFAULT 'medium', "
                     "\"scheduled_date\" INTEGER NOT NULL, "
                     "\"is_completed\" INTEGER NOT NULL DEFAULT 0 CHECK (\"is_completed\" IN (0, 1)), "
                     "\"completed_at\" INTEGER NULL, \"created_at\" INTEGER NOT NULL, \"updated_at\" INTEGER NOT NULL, "
                     "PRIMARY KEY (id))")});
        // SQLite keeps this number in the database file and leaves its meaning to the application.
        // A new file must carry 17 from the start, so raising the schema number means changing
        // this line as well.
        QCOMPARE(rowsOf(*database, "PRAGMA user_version"), QStringList{QStringLiteral("17")});
    }

    // Inserts one row per checked table with as little as its builder or insert function demands,
    // then compares whole rows. Optional links such as a task's project stay NULL even though the
    // project exists, since nothing sets them.
    void rowsWithOnlyTheirRequiredValuesTakeTheDefaults()
    {
        TestDatabaseFolder folder;
        const auto database = folder.open();
        writeNow(*database, [](SqlConnection& sql) {
            insertUser(sql, QStringLiteral("user-1"));
            sql.insert(project(QStringLiteral("project-1")));
            sql.insert(milestone(QStringLiteral("milestone-1")));
            sql.insert(task(QStringLiteral("task-1")));
            sql.insert(AppSettingsCompanion::insert(QStringLiteral("user-1"), created));
            sql.insert(TeleprompterPreferencesTableCompanion::insert(QStringLiteral("user-1"), created));
            sql.insert(contentItem(QStringLiteral("content-1")));
            sql.insert(
                publication(QStringLiteral("publication-1"), QStringLiteral("user-1"), QStringLiteral("douyin")));
            sql.insert(inboxItem(QStringLiteral("inbox-1")));
            sql.insert(session(QStringLiteral("session-1")));
            sql.insert(revision(QStringLiteral("revision-1"), QStringLiteral("session-1"), 1));
            sql.insert(AiProviderConfigsCompanion::insert(
                QStringLiteral("ai-provider-1"), QStringLiteral("user-1"), QStringLiteral("Work"),
                QStringLiteral("openai_compatible"), QStringLiteral("https://llm.example.com/v1"),
                QStringLiteral("writer"), created, created));
        });

        // The fixture instant as stored, in whole seconds. It closes each expected row, twice
        // where the table has both a creation and an update time.
        const QString at = QStringLiteral("1735689600");
        // Values stand in the column order of the table, because the query is SELECT *. Adding,
        // removing or moving a column therefore changes the matching text here. SQL nulls appear
        // as the word NULL and truth values as 0 or 1.
        const struct {
            std::string_view table;
            QString row;
        } expectations[] = {
            {"projects", "project-1|user-1|Spring series|NULL|active|0|NULL|NULL|[]|" + at + '|' + at},
            {"milestones", "milestone-1|user-1|project-1|Recording|NULL|notStarted|NULL|0|" + at + '|' + at},
            {"tasks", "task-1|user-1|NULL|NULL|NULL|Record|NULL|medium|1740787200|0|NULL|" + at + '|' + at},
            {"app_settings", "user-1|system|1|short_video|[\"douyin\"]|45|zh-CN|idea|today||" + at},
            {"teleprompter_preferences", "user-1|40|36|1.55|0.82|0.42|0.46|3|" + at},
            {"content_items", "content-1|user-1|NULL|Episode 1|NULL|NULL|short_video|idea|douyin|NULL|NULL|NULL|NULL|"
                              "NULL|[]|NULL|NULL|NULL|NULL|" + at + '|' + at},
            {"platform_publications", "publication-1|user-1|content-1|douyin|planned|NULL|NULL|NULL|NULL|" + at + '|'
                                          + at},
            {"inbox_items", "inbox-1|user-1|idea|Street food|Night markets|NULL|NULL|NULL|NULL|manual|NULL|NULL|NULL|"
                            "[]|unprocessed|NULL|" + at + '|' + at},
            {"conversion_sessions", "session-1|user-1|inbox-1|active|NULL|NULL|" + at + '|' + at},
            {"draft_revisions", "revision-1|user-1|session-1|1|{}|NULL|ai|" + at},
            {"ai_provider_configs", "ai-provider-1|user-1|Work|openai_compatible|https://llm.example.com/v1|writer|1|0|"
                                    + at + '|' + at},
        };
        for (const auto& expectation : expectations) {
            const std::string query = "SELECT * FROM " + std::string(expectation.table);
            // Comparing with a one-element list also proves that the table holds exactly one row.
            // A mismatch leaves the test at once, so the tables after it go unchecked in that run.
            QCOMPARE(rowsOf(*database, query), QStringList{expectation.row});
        }
    }

    // Supplies one statement per truth column; the test below runs once for each row and fetches
    // the value by its column name, "update". The value 2 is the smallest integer above the
    // permitted pair.
    void truthColumnsAdmitOnlyZeroAndOne_data()
    {
        QTest::addColumn<QString>("update");
        QTest::newRow("tasks.is_completed") << QStringLiteral("UPDATE tasks SET is_completed = 2");
        QTest::newRow("ai_provider_configs.enabled") << QStringLiteral("UPDATE ai_provider_configs SET enabled = 2");
        QTest::newRow("ai_provider_configs.is_default_for_content")
            << QStringLiteral("UPDATE ai_provider_configs SET is_default_for_content = 2");
    }

    void truthColumnsAdmitOnlyZeroAndOne()
    {
        QFETCH(QString, update);
        TestDatabaseFolder folder;
        const auto database = openWorld(folder);
        // A CHECK is evaluated only for rows that are written, so an UPDATE on an empty table
        // would succeed and report 0. The shared set already has a task but no provider
        // configuration, hence these inserts.
        writeNow(*database, [](SqlConnection& sql) {
            AiProviderConfigsCompanion config = AiProviderConfigsCompanion::insert(
                QStringLiteral("ai-provider-1"), QStringLiteral("user-1"), QStringLiteral("Work"),
                QStringLiteral("openai_compatible"), QStringLiteral("https://llm.example.com/v1"),
                QStringLiteral("writer"), created, created);
            config.isDefaultForContent = true;
            sql.insert(config);
            config.id = QStringLiteral("ai-provider-2");
            sql.insert(config); // a second default of one user: the repository's rule, not the table's
        });
        const std::string sql = update.toStdString();
        // The statement is captured by reference, which is fine since the lambda runs before
        // constraintFailureOf returns and the string outlives that call.
        QCOMPARE(constraintFailureOf(*database, [&sql](SqlConnection& connection) { connection.execute(sql); }),
                 SQLITE_CONSTRAINT_CHECK);
    }

    void deletingAProjectOrMilestoneKeepsTheTasks()
    {
        TestDatabaseFolder folder;
        const auto database = openWorld(folder);
        // Used twice, before and after the milestone goes, so that the milestone is the only
        // difference between the refused and the accepted deletion.
        const auto removeProject = [](SqlConnection& sql) { sql.remove<ProjectsTable>("WHERE id = ?", "project-1"); };

        // SQLite reports a refused RESTRICT action ("FOREIGN KEY constraint failed") with its trigger code.
        QCOMPARE(constraintFailureOf(*database, removeProject), SQLITE_CONSTRAINT_TRIGGER);
        // With the milestone gone nothing restricts the project any more. The row read next still
        // shows "project-1", which confirms that the refused deletion changed nothing, while the
        // milestone link has become NULL.
        writeNow(*database, [](SqlConnection& sql) { sql.remove<MilestonesTable>("WHERE id = ?", "milestone-1"); });
        QCOMPARE(rowsOf(*database, "SELECT id, project_id, milestone_id FROM tasks"),
                 QStringList{QStringLiteral("task-1|project-1|NULL")});
        QCOMPARE(constraintFailureOf(*database, removeProject), 0);
        // The project's remaining dependents, a task and a content item, survive with their link
        // cleared. The expected order follows the two halves of the UNION ALL, tasks first.
        QCOMPARE(
            rowsOf(*database, "SELECT id, project_id FROM tasks UNION ALL SELECT id, project_id FROM content_items"),
            (QStringList{QStringLiteral("task-1|NULL"), QStringLiteral("content-1|NULL")}));
    }

    void deletingAContentItemTakesItsPublicationsAndOriginAndUnlinksTheRest()
    {
        TestDatabaseFolder folder;
        const auto database = openWorld(folder);
        writeNow(*database, [](SqlConnection& sql) { sql.remove<ContentItemsTable>("WHERE id = ?", "content-1"); });
        // Each table held one row before, so the sum was 2. Counts cannot be negative, so 0 means
        // both tables are empty and one query is enough.
        QCOMPARE(rowsOf(*database, "SELECT (SELECT count(*) FROM platform_publications) + "
                                   "(SELECT count(*) FROM content_sources)"),
                 QStringList{QStringLiteral("0")});
        // Rows that merely point at the item stay: the task, the inbox item and the session each
        // keep their id and lose the link.
        QCOMPARE(rowsOf(*database, "SELECT id, content_id FROM tasks UNION ALL "
                                   "SELECT id, converted_content_id FROM inbox_items UNION ALL "
                                   "SELECT id, converted_content_id FROM conversion_sessions"),
                 (QStringList{"task-1|NULL", "inbox-1|NULL", "session-1|NULL"}));
    }

    // The two directions differ. An inbox item cannot be deleted while a session refers to it, but
    // deleting the session removes its revisions and leaves the inbox item, hence "0|1" at the
    // end. The refusal carries the foreign key code here, unlike the RESTRICT case of a project.
    void aSessionHoldsItsInboxItemAndTakesItsRevisions()
    {
        TestDatabaseFolder folder;
        const auto database = openWorld(folder);
        QCOMPARE(constraintFailureOf(
                     *database, [](SqlConnection& sql) { sql.remove<InboxItemsTable>("WHERE id = ?", "inbox-1"); }),
                 SQLITE_CONSTRAINT_FOREIGNKEY);
        writeNow(*database,
                 [](SqlConnection& sql) { sql.remove<ConversionSessionsTable>("WHERE id = ?", "session-1"); });
        QCOMPARE(rowsOf(*database, "SELECT (SELECT count(*) FROM draft_revisions) || '|' || "
                                   "(SELECT count(*) FROM inbox_items)"),
                 QStringList{QStringLiteral("0|1")});
    }

    // Each statement is valid except for its reference, so the foreign key is what refuses it.
    // Between them they cover deleting a parent, pointing a child at nothing, renaming a
    // referenced key and inserting an orphan.
    void foreignKeysRefuseRowsWithoutTheirParents_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("a user with rows") << QStringLiteral("DELETE FROM users WHERE id = 'user-1'");
        QTest::newRow("a task with a missing milestone")
            << QStringLiteral("UPDATE tasks SET milestone_id = 'missing' WHERE id = 'task-1'");
        QTest::newRow("a changed parent key") << QStringLiteral("UPDATE projects SET id = 'project-2'");
        // Only two columns are given, which works because the others can be omitted. A new
        // required column without a default would make this fail with a NOT NULL code instead of
        // the foreign key one.
        QTest::newRow("settings of an unknown user")
            << QStringLiteral("INSERT INTO app_settings (user_id, updated_at) VALUES ('nobody', 0)");
    }

    void foreignKeysRefuseRowsWithoutTheirParents()
    {
        QFETCH(QString, statement);
        TestDatabaseFolder folder;
        const auto database = openWorld(folder);
        const std::string sql = statement.toStdString();
        QCOMPARE(constraintFailureOf(*database, [&sql](SqlConnection& connection) { connection.execute(sql); }),
                 SQLITE_CONSTRAINT_FOREIGNKEY);
    }

    // Pairs the position of a statement in the array of the test below with the code it should
    // produce, 0 meaning that the write is accepted. The link is by position only, so inserting a
    // statement in the middle shifts the numbers after it.
    void keysRefuseDuplicates_data()
    {
        QTest::addColumn<int>("duplicate");
        QTest::addColumn<int>("failure");
        // 0..: the statements below, in order.
        QTest::newRow("a second publication of one user, item and platform") << 0 << SQLITE_CONSTRAINT_UNIQUE;
        QTest::newRow("the same item and platform under another user") << 1 << 0;
        QTest::newRow("a second origin record of one item, even of another user") << 2 << SQLITE_CONSTRAINT_UNIQUE;
        QTest::newRow("two origin records without a request id") << 3 << 0;
        QTest::newRow("two origin records of one user with one request id") << 4 << SQLITE_CONSTRAINT_UNIQUE;
        QTest::newRow("a revision number taken in its session") << 5 << SQLITE_CONSTRAINT_UNIQUE;
        QTest::newRow("the same revision number in another session") << 6 << 0;
        QTest::newRow("a second settings row of one user") << 7 << SQLITE_CONSTRAINT_PRIMARYKEY;
        QTest::newRow("a session whose current revision does not exist") << 8 << 0;
    }

    void keysRefuseDuplicates()
    {
        QFETCH(int, duplicate);
        QFETCH(int, failure);
        // New rows get ids of their own, such as "publication-2", so a refusal comes from the key
        // being probed and not from a repeated id. The settings row is the exception: its primary
        // key is the user, so a second one for "user-1" is itself the duplicate.
        const std::function<void(SqlConnection&)> statements[] = {
            [](SqlConnection& sql) {
                sql.insert(
                    publication(QStringLiteral("publication-2"), QStringLiteral("user-1"), QStringLiteral("douyin")));
            },
            [](SqlConnection& sql) {
                sql.insert(
                    publication(QStringLiteral("publication-2"), QStringLiteral("user-2"), QStringLiteral("douyin")));
            },
            [](SqlConnection& sql) {
                // Differs from "source-1" in both id and user and has no request id, so the shared
                // content item is what makes it a duplicate: the item alone is unique, whoever
                // owns the record.
                sql.insert(source(QStringLiteral("source-2"), QStringLiteral("user-2"), QStringLiteral("content-1"),
                                  std::nullopt));
            },
            [](SqlConnection& sql) {
                // A second item is needed because one item takes only one origin record. Both
                // request ids are null, and SQLite treats nulls in a unique index as distinct, so
                // the pair of user and request does not clash.
                sql.insert(contentItem(QStringLiteral("content-2")));
                sql.insert(source(QStringLiteral("source-2"), QStringLiteral("user-1"), QStringLiteral("content-2"),
                                  std::nullopt));
            },
            [](SqlConnection& sql) {
                // Gives the existing "source-1" a request id first, so the insert below repeats
                // the pair "user-1" and "request-1" on a different item.
                sql.execute("UPDATE content_sources SET source_request_id = 'request-1'");
                sql.insert(contentItem(QStringLiteral("content-2")));
                sql.insert(source(QStringLiteral("source-2"), QStringLiteral("user-1"), QStringLiteral("content-2"),
                                  QStringLiteral("request-1")));
            },
            [](SqlConnection& sql) {
                sql.insert(revision(QStringLiteral("revision-2"), QStringLiteral("session-1"), 1));
            },
            [](SqlConnection& sql) {
                // Reuses "inbox-1", so this case also shows that one inbox item may have several
                // sessions. Revision number 1 is free again because numbering is per session.
                sql.insert(session(QStringLiteral("session-2")));
                sql.insert(revision(QStringLiteral("revision-2"), QStringLiteral("session-2"), 1));
            },
            [](SqlConnection& sql) { sql.insert(AppSettingsCompanion::insert(QStringLiteral("user-1"), created)); },
            [](SqlConnection& sql) {
                ConversionSessionsCompanion pointing = session(QStringLiteral("session-2"));
                // Acceptance of this unknown id is what lets insertWorld store a session ahead of
                // its current revision.
                pointing.currentRevisionId = QStringLiteral("no-such-revision");
                sql.insert(pointing);
            },
        };
        TestDatabaseFolder folder;
        const auto database = openWorld(folder);
        // Prepares the row that the settings case repeats. It stands outside constraintFailureOf,
        // so a failure here surfaces as an exception and is not mistaken for the expected refusal;
        // the other cases do not touch this table.
        writeNow(*database, [](SqlConnection& sql) {
            sql.insert(AppSettingsCompanion::insert(QStringLiteral("user-1"), created));
        });
        QCOMPARE(constraintFailureOf(*database, statements[duplicate]), failure);
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file:
// its generated meta-object code needs the full class definition and so has to be compiled after
// it in the same unit.
CORVADI_TEST(SchemaTest)
#include "schema_test.moc"
