/*
 * Seeds the fixture's database with two users, signs one in, and gives tests blocking helpers for
 * raw SQL, reading rows back and creating records. Reads and writes go through `readNow` and
 * `writeNow` on the shared database, while creations are awaited on the repositories, so each
 * helper returns with its work done. The creation helpers move the shared fake clock first.
 */
#include "repository_fixture.h"

#include "core/database/sql_connection.h"
#include "core/database/tables/projects.h"
#include "support/coroutine_runner.h"

#include <QTest>

RepositoryFixture::RepositoryFixture(bool remoteSyncEnabled) : SyncFixture(remoteSyncEnabled)
{
    // Set before signIn(), so no pass that follows the sign-in can run with another behaviour.
    push->behaviour = leavePush();
    writeNow(*database, [](SqlConnection& sql) {
        insertUser(sql, SyncFixture::userId);
        insertUser(sql, localUserId);
    });
    signIn();
}

RepositoryFixture::~RepositoryFixture()
{
    // Passes run one after another: the last one queued ends after those before it.
    if (coordinator) {
        // The destructor's body runs before members and the base are destroyed, so the
        // repositories and the database are still there while this waits.
        await(coordinator->syncNow());
    }
}

void RepositoryFixture::execute(const QString& sql)
{
    writeNow(*database, [sql](SqlConnection& connection) { connection.execute(sql.toStdString()); });
}

QStringList RepositoryFixture::rows(std::string_view query)
{
    return readNow(*database, [query](SqlConnection& sql) { return rowsAsText(sql, query); });
}

QStringList RepositoryFixture::outbox()
{
    return rows("SELECT resource_type, resource_id, pending_operation, sync_status FROM sync_records "
                "ORDER BY resource_type, resource_id");
}

int RepositoryFixture::storedProgress(const QString& projectId)
{
    return readNow(*database, [projectId](SqlConnection& sql) {
        // The project must exist: the value is taken without a check.
        return sql.selectFirst<ProjectsTable>("WHERE id = ?", projectId).value().progress;
    });
}

void RepositoryFixture::nextMoment()
{
    clock->advance(std::chrono::milliseconds(1));
}

void RepositoryFixture::failOutboxWrites()
{
    // A trigger covers one event, so two are made, outbox_full_INSERT and outbox_full_UPDATE; one
    // arg() call fills both %1 places. Deletes still work. Calling this twice on one database
    // fails, since the names are then taken.
    for (const QString& event : {QStringLiteral("INSERT"), QStringLiteral("UPDATE")}) {
        execute(QStringLiteral("CREATE TRIGGER outbox_full_%1 BEFORE %1 ON sync_records "
                               "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                    .arg(event));
    }
}

Project RepositoryFixture::newProject(const QString& name)
{
    nextMoment();
    return await(projects.create({.name = name}));
}

Milestone RepositoryFixture::newMilestone(const QString& projectId, const QString& title)
{
    nextMoment();
    return await(milestones.create(projectId, {.title = title}));
}

TaskItem RepositoryFixture::newTask(std::optional<QString> projectId, std::optional<QString> milestoneId,
                                    std::optional<QString> contentId)
{
    nextMoment();
    return await(tasks.create(taskInput(QStringLiteral("Record"), projectId, milestoneId, contentId)));
}

void addUserKindRows()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("cloud");
    QTest::newRow("cloud user") << SyncFixture::userId << true;
    QTest::newRow("built-in local user") << RepositoryFixture::localUserId << false;
}

TaskCreateInput taskInput(const QString& title, std::optional<QString> projectId, std::optional<QString> milestoneId,
                          std::optional<QString> contentId)
{
    // Designated initialisers follow the order of the struct's fields, so contentId precedes
    // milestoneId here although the parameters come the other way round.
    return TaskCreateInput{.title = title,
                           .scheduledDate = QDate(2025, 3, 1),
                           .priority = TaskPriority::high,
                           .projectId = std::move(projectId),
                           .contentId = std::move(contentId),
                           .milestoneId = std::move(milestoneId),
                           .notes = {}};
}
