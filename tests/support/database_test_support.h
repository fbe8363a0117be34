#pragma once

#include "core/database/app_database.h"
#include "support/coroutine_runner.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <type_traits>

// Databases for tests: each in its own temporary folder, under a worker name of its own, with
// SQLite's temporary files in one folder that lives as long as the test process (SQLite's
// temporary directory is a process-wide setting made once).
class TestDatabaseFolder {
public:
    QString filePath(const QString& name = QStringLiteral("test.sqlite")) const;
    // A location for `filePath(name)` under a worker name nobody else uses.
    DatabaseLocation location(const QString& name = QStringLiteral("test.sqlite")) const;
    std::unique_ptr<AppDatabase> open(const QString& name = QStringLiteral("test.sqlite")) const;

private:
    QTemporaryDir directory_;
};

QString sharedTemporaryDirectory();
QString uniqueWorkerName();

// Writes a file from fixture scripts (":/fixtures/version_09.sql", then the scripts over it), then
// runs `extraSql` on it; all outside any worker.
void writeFixtures(const QString& filePath, const QStringList& resources, const QString& extraSql = {});
// Runs the SQL script of a fixture resource (":/fixtures/...") on a new or existing file, outside
// any worker.
void writeFixture(const QString& filePath, const QString& resource);
// Runs SQL on a closed database file, outside any worker.
void executeOnFile(const QString& filePath, const QString& sql);
int userVersionOf(const QString& filePath);
// The first value of the query's first row, as text, read from the file outside any worker (so
// without turning the event loop).
QString firstValueOnFile(const QString& filePath, const QString& query);

// 2025-01-01T00:00:00Z, the creation time of fixture rows.
Instant fixtureInstant();
// A users row, which every other row needs.
void insertUser(SqlConnection& sql, const QString& id);

// Every row of a query as "value|value|...", NULL as "NULL".
QStringList rowsAsText(SqlConnection& sql, std::string_view query);
// Keeps the worker busy for a while (a tenth of a second or so) without waiting on anything, so
// that jobs queued behind it still wait when the test goes on: counts to a million in SQL.
QStringList countSlowly(SqlConnection& sql);
// The schema as sorted lines: each table's columns (type, NOT NULL, default, key), foreign keys
// (with their actions) and indexes (unique, partial, columns). Two files with equal lines have
// equal schemas whatever the order in which their columns were added.
QStringList schemaOf(SqlConnection& sql);
QByteArray digestOf(const QString& filePath);

template <typename Function>
QCoro::Task<std::invoke_result_t<Function&, SqlConnection&>> readTask(const AppDatabase& database, Function function)
{
    co_return co_await database.read(std::move(function));
}

template <typename Function>
QCoro::Task<std::invoke_result_t<Function&, SqlConnection&>> writeTask(const AppDatabase& database, Function function)
{
    co_return co_await database.write(std::move(function));
}

// The message of the `Error` that `run` throws, "<nothing thrown>" when it returns; any other
// exception leaves.
template <typename Error, typename Run>
QString messageOf(Run&& run)
{
    try {
        run();
    } catch (const Error& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("<nothing thrown>");
}

// Runs one job to completion on the test's event loop.
template <typename Function>
auto readNow(const AppDatabase& database, Function function)
{
    return await(readTask(database, std::move(function)));
}

template <typename Function>
auto writeNow(const AppDatabase& database, Function function)
{
    return await(writeTask(database, std::move(function)));
}
