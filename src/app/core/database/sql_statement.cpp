/*
 * Runs one prepared SQL text on a borrowed connection, from binding through stepping to reading
 * columns as SqlValue. Bind the parameters, call step() until it returns false, and read value()
 * only after a step() that returned true. Call reset() before binding again, because SQLite
 * refuses a bind while a run is in progress. The connection is not closed here and must outlive
 * the object.
 */
#include "core/database/sql_statement.h"

#include "core/utils/errors.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

SqlStatement::SqlStatement(sqlite3* connection, std::string_view sql)
    : connection_(connection)
{
    const char* tail = nullptr;
    check(sqlite3_prepare_v3(connection_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_,
                             &tail));
    // An empty or comment-only text compiles to no statement, and `tail` points just past the
    // first one. "SELECT 1; \n" passes, while "SELECT 1; SELECT 2" and even a trailing comment are
    // refused.
    if (!statement_ || std::string_view(tail, sql.data() + sql.size() - tail).find_first_not_of(" \t\r\n;")
                           != std::string_view::npos) {
        // The destructor does not run when a constructor throws, so the handle is released here;
        // finalizing null does nothing.
        sqlite3_finalize(statement_);
        throw ArgumentError(QStringLiteral("sql"), QStringLiteral("Exactly one SQL statement is expected."),
                            QString::fromUtf8(sql.data(), qsizetype(sql.size())));
    }
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(statement_);
}

int SqlStatement::parameterCount() const
{
    return sqlite3_bind_parameter_count(statement_);
}

void SqlStatement::bindNull(int index)
{
    check(sqlite3_bind_null(statement_, index));
}

void SqlStatement::bindInteger(int index, qint64 value)
{
    check(sqlite3_bind_int64(statement_, index, value));
}

void SqlStatement::bindReal(int index, double value)
{
    check(sqlite3_bind_double(statement_, index, value));
}

void SqlStatement::bindText(int index, QStringView value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8` dies on return.
    check(sqlite3_bind_text(statement_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void SqlStatement::bindText(int index, std::string_view utf8)
{
    check(sqlite3_bind_text(statement_, index, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT));
}

bool SqlStatement::step()
{
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    throw SQLite::Exception(connection_, result);
}

void SqlStatement::reset() noexcept
{
    // The code returned repeats the last step's failure, which step() has already thrown.
    sqlite3_reset(statement_);
}

int SqlStatement::columnCount() const
{
    return sqlite3_column_count(statement_);
}

QString SqlStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(statement_, column));
}

// Columns count from 0, unlike bind indexes, which count from 1.
SqlValue SqlStatement::value(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement_, column);
    default: {
        // The text is fetched before its byte count, since the fetch may convert the value and
        // change its length. fromUtf8() copies it before the next step() invalidates the pointer.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement_, column));
    }
    }
}

void SqlStatement::check(int result) const
{
    if (result != SQLITE_OK) {
        throw SQLite::Exception(connection_, result);
    }
}
