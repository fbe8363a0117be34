/*
 * Builds, fills and inspects SQLite files for tests, by two routes. Functions that take a file
 * path open the file themselves with SQLiteCpp or QFile and close it before they return, so no
 * worker is involved. Functions that take a SqlConnection run on a connection that is already
 * open, as inside a read or write job. Both meet in the folder's file names: a fixture written to
 * filePath(name) is the file that open(name) then opens.
 */
#include "support/database_test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QUuid>

#include "core/database/sql_connection.h"
#include "core/database/tables/users.h"

#include <SQLiteCpp/Database.h>

#include <stdexcept>

QString TestDatabaseFolder::filePath(const QString& name) const
{
    // The folder goes when the QTemporaryDir is destroyed, so the TestDatabaseFolder has to
    // outlive the databases opened in it.
    return QDir(directory_.path()).filePath(name);
}

DatabaseLocation TestDatabaseFolder::location(const QString& name) const
{
    // Two calls with the same name give the same file under two different worker names.
    return {filePath(name), uniqueWorkerName(), sharedTemporaryDirectory()};
}

std::unique_ptr<AppDatabase> TestDatabaseFolder::open(const QString& name) const
{
    return std::make_unique<AppDatabase>(location(name));
}

QString sharedTemporaryDirectory()
{
    static const QTemporaryDir directory;
    return directory.path();
}

QString uniqueWorkerName()
{
    return QStringLiteral("test/") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// QFile reads ":/..." names from the compiled-in resources. A resource that can't be opened throws
// before the database file is touched.
void writeFixture(const QString& filePath, const QString& resource)
{
    QFile script(resource);
    if (!script.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing fixture " + resource.toStdString());
    }
    executeOnFile(filePath, QString::fromUtf8(script.readAll()));
}

void writeFixtures(const QString& filePath, const QStringList& resources, const QString& extraSql)
{
    // The order counts: each script runs on the tables and rows the earlier ones left, and each
    // has its own connection, closed before the next opens. A script that throws leaves the
    // earlier ones applied.
    for (const QString& resource : resources) {
        writeFixture(filePath, resource);
    }
    if (!extraSql.isEmpty()) {
        executeOnFile(filePath, extraSql);
    }
}

void executeOnFile(const QString& filePath, const QString& sql)
{
    // The create flag lets the first script bring the file into being. A script may hold several
    // statements; a failing one throws, and those after it don't run.
    SQLite::Database file(QFile::encodeName(filePath).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    file.exec(sql.toStdString());
}

int userVersionOf(const QString& filePath)
{
    // Opened without the create flag, so a missing file throws instead of appearing as a new
    // database with version 0.
    SQLite::Database file(QFile::encodeName(filePath).toStdString(), SQLite::OPEN_READONLY);
    return file.execAndGet("PRAGMA user_version").getInt();
}

QString firstValueOnFile(const QString& filePath, const QString& query)
{
    SQLite::Database file(QFile::encodeName(filePath).toStdString(), SQLite::OPEN_READONLY);
    // A query without a row throws; a NULL reads as an empty string.
    return QString::fromStdString(file.execAndGet(query.toStdString()).getString());
}

QByteArray digestOf(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        // An empty array means the file could not be read; a readable file of zero bytes still
        // gives a 32-byte digest.
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

Instant fixtureInstant()
{
    return instant::fromDateTime(QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC));
}

void insertUser(SqlConnection& sql, const QString& id)
{
    // Only the id differs between users made here; both instants are the fixture's.
    sql.insert(
        UsersCompanion::insert(id, QStringLiteral("Lin"), QStringLiteral("L"), fixtureInstant(), fixtureInstant()));
}

QStringList rowsAsText(SqlConnection& sql, std::string_view query)
{
    QStringList rows;
    for (const SqlRow& row : sql.selectRows(query)) {
        QStringList values;
        for (const QString& column : row.columns()) {
            values << describeSqlValue(row.value(column));
        }
        rows << values.join(u'|');
    }
    return rows;
}

QStringList countSlowly(SqlConnection& sql)
{
    // The condition tests the previous row: 999999 still yields 1000000, and 1000000 yields
    // nothing. The result is a single row with the count.
    return rowsAsText(sql, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                           "SELECT count(*) FROM n");
}

QStringList schemaOf(SqlConnection& sql)
{
    QStringList lines;
    // Leaves out SQLite's own tables, such as sqlite_sequence.
    const auto tables
        = sql.selectRows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    for (const SqlRow& table : tables) {
        const QString name = table.get<QString>(u"name");
        for (const SqlRow& column :
             sql.selectRows("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", name)) {
            // The default goes through describeSqlValue because it is NULL for a column without
            // one. The key number is the column's place in the primary key, from 1, or 0 outside
            // it, so a composite key's order shows too. Passing the texts in one arg call keeps a
            // "%2" inside a default from being replaced in turn.
            lines << QStringLiteral("column %1.%2 %3 notnull=%4 default=%5 key=%6")
                         .arg(name, column.get<QString>(u"name"), column.get<QString>(u"type"),
                              column.get<QString>(u"notnull"), describeSqlValue(column.value(u"dflt_value")),
                              column.get<QString>(u"pk"));
        }
        for (const SqlRow& key : sql.selectRows(
                 "SELECT \"from\", \"table\", \"to\", on_update, on_delete FROM pragma_foreign_key_list(?)", name)) {
            lines << QStringLiteral("foreign key %1.%2 -> %3.%4 on update %5 on delete %6")
                         .arg(name, key.get<QString>(u"from"), key.get<QString>(u"table"), key.get<QString>(u"to"),
                              key.get<QString>(u"on_update"), key.get<QString>(u"on_delete"));
        }
        // Origin 'c' keeps the indexes made by CREATE INDEX and drops those SQLite makes itself
        // for UNIQUE and PRIMARY KEY constraints.
        for (const SqlRow& index :
             sql.selectRows("SELECT name, \"unique\", partial FROM pragma_index_list(?) WHERE origin = 'c'", name)) {
            const QString indexName = index.get<QString>(u"name");
            QStringList indexColumns;
            // Column order is part of an index: (a, b) and (b, a) must give different lines.
            for (const SqlRow& column :
                 sql.selectRows("SELECT name FROM pragma_index_info(?) ORDER BY seqno", indexName)) {
                indexColumns << column.get<QString>(u"name");
            }
            lines << QStringLiteral("index %1 on %2 (%3) unique=%4 partial=%5")
                         .arg(indexName, name, indexColumns.join(QStringLiteral(", ")), index.get<QString>(u"unique"),
                              index.get<QString>(u"partial"));
        }
    }
    lines.sort();
    return lines;
}
