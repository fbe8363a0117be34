/*
 * Keeps the prepared statements of one connection and runs its nested transactions. The header's
 * templates look a statement up by key, have it prepared on a miss, then bind, step and reset it.
 * Transaction control goes through the same execute path, so BEGIN, COMMIT and the savepoint
 * statements are cached too. Nested scopes share one level counter and must end in the reverse
 * order of their start.
 */
#include "core/database/sql_connection.h"

#include "core/utils/errors.h"

#include <QFile>
#include <QLoggingCategory>

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <unordered_map>

Q_LOGGING_CATEGORY(lcSqlConnection, "corvadi.database")

namespace {

// The key stored in the cache. It owns its text, because the caller's view may end long before the
// cached statement does.
struct OwnedKey {
    const TableInfo* table;
    quint64 shape;
    std::string text;
};

// The key used for lookups, so that a cache hit copies no text.
struct KeyView {
    const TableInfo* table;
    quint64 shape;
    std::string_view text;
};

KeyView viewOf(const OwnedKey& key)
{
    return {key.table, key.shape, key.text};
}

// The is_transparent marks here and in KeyEqual let the map search with a KeyView directly. Both
// overloads must give the same hash for the same key, or stored statements would not be found.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& key) const
    {
        // Text alone would not spread the keys: every insert has an empty text and differs only in
        // table and shape.
        return std::hash<std::string_view>()(key.text) ^ std::hash<const void*>()(key.table)
            ^ (key.shape * 0x9e3779b97f4a7c15ULL);
    }
    size_t operator()(const OwnedKey& key) const { return (*this)(viewOf(key)); }
};

struct KeyEqual {
    using is_transparent = void;
    static bool same(const KeyView& left, const KeyView& right)
    {
        // Tables are compared by address, so equal definitions in two objects count as different
        // tables.
        return left.table == right.table && left.shape == right.shape && left.text == right.text;
    }
    bool operator()(const OwnedKey& left, const OwnedKey& right) const { return same(viewOf(left), viewOf(right)); }
    bool operator()(const KeyView& left, const OwnedKey& right) const { return same(left, viewOf(right)); }
    bool operator()(const OwnedKey& left, const KeyView& right) const { return same(viewOf(left), right); }
};

std::string savepointName(int level)
{
    return "corvadi_savepoint_" + std::to_string(level);
}

} // namespace

class SqlConnection::StatementCache {
public:
    std::unordered_map<OwnedKey, std::unique_ptr<SqlStatement>, KeyHash, KeyEqual> statements;
};

// Without SQLite's own per-call locking: a connection lives on its database worker's thread
// alone, and the locks took a tenth of a large read.
SqlConnection::SqlConnection(const QString& filePath)
    : database_(std::make_unique<SQLite::Database>(QFile::encodeName(filePath).toStdString(),
                                                   SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE
                                                       | SQLite::OPEN_NOMUTEX))
    , statements_(std::make_unique<StatementCache>())
{
}

// Defined here, where StatementCache and SQLite::Database are complete. statements_ is declared
// after database_ and is destroyed first, while the connection its statements belong to is still
// open.
SqlConnection::~SqlConnection() = default;

SQLite::Database& SqlConnection::sqlite()
{
    return *database_;
}

SqlStatement* SqlConnection::find(const StatementKey& key)
{
    const auto found = statements_->statements.find(KeyView{key.table, key.shape, key.text});
    return found == statements_->statements.end() ? nullptr : found->second.get();
}

SqlStatement& SqlConnection::add(const StatementKey& key, const std::string& sql)
{
    // Prepared before the map is touched, so SQL that SQLite refuses leaves no entry behind.
    auto statement = std::make_unique<SqlStatement>(database_->getHandle(), sql);
    SqlStatement& added = *statement;
    statements_->statements.emplace(OwnedKey{key.table, key.shape, std::string(key.text)}, std::move(statement));
    return added;
}

void SqlConnection::checkParameterCount(const SqlStatement& statement, int given)
{
    // SQLite reads a parameter that was never bound as NULL and raises no error, hence the check.
    // For an update with two present slots and two clause values, `first` is 3 and `given` is 3 -
    // 1 + 2 = 4.
    if (statement.parameterCount() != given) {
        throw ArgumentError(QStringLiteral("values"),
                            QStringLiteral("The statement takes %1 values, %2 were given.")
                                .arg(statement.parameterCount())
                                .arg(given));
    }
}

std::vector<SqlRow> SqlConnection::readRows(SqlStatement& statement)
{
    // One list of names is shared by all rows of the result and lives as long as the last of them.
    auto columns = std::make_shared<QStringList>();
    for (int column = 0; column < statement.columnCount(); ++column) {
        columns->append(statement.columnName(column));
    }
    std::vector<SqlRow> rows;
    while (statement.step()) {
        std::vector<SqlValue> values;
        values.reserve(std::size_t(columns->size()));
        for (int column = 0; column < statement.columnCount(); ++column) {
            values.push_back(statement.value(column));
        }
        rows.emplace_back(columns, std::move(values));
    }
    return rows;
}

int SqlConnection::changes() const
{
    return sqlite3_changes(database_->getHandle());
}

void SqlConnection::begin(int level)
{
    // IMMEDIATE takes the write lock at once, so a locked file fails here and not midway through
    // the action.
    execute(level == 0 ? std::string("BEGIN IMMEDIATE") : "SAVEPOINT " + savepointName(level));
}

void SqlConnection::commit(int level)
{
    execute(level == 0 ? std::string("COMMIT") : "RELEASE " + savepointName(level));
}

void SqlConnection::rollback(int level) noexcept
{
    // SQLite rolls a whole transaction back by itself after some failures (a full disk, an I/O
    // error); then there is nothing left to roll back.
    if (sqlite3_get_autocommit(database_->getHandle()) != 0) {
        return;
    }
    // This runs from a destructor, often while another exception is in flight, so a second one
    // must not escape.
    try {
        if (level == 0) {
            execute("ROLLBACK");
        } else {
            // ROLLBACK TO undoes the writes but leaves the savepoint open; RELEASE then removes
            // it.
            execute("ROLLBACK TO " + savepointName(level));
            execute("RELEASE " + savepointName(level));
        }
    } catch (const std::exception& error) {
        qCWarning(lcSqlConnection) << "rolling back failed:" << error.what();
    }
}

SqlConnection::TransactionScope::TransactionScope(SqlConnection& connection)
    : connection_(connection)
    , level_(connection.transactionLevel_)
{
    // The level rises only after a successful begin; if that throws, no destructor runs and the
    // counter is still right. The outermost scope keeps 0 and sets the counter to 1, so the next
    // one opens savepoint 1.
    connection_.begin(level_);
    ++connection_.transactionLevel_;
}

SqlConnection::TransactionScope::~TransactionScope()
{
    if (!ended_) {
        connection_.rollback(level_);
        connection_.transactionLevel_ = level_;
    }
}

void SqlConnection::TransactionScope::commit()
{
    // If this throws, ended_ stays false and the destructor rolls back.
    connection_.commit(level_);
    ended_ = true;
    connection_.transactionLevel_ = level_;
}
