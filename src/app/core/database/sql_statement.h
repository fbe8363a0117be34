#pragma once

#include "core/database/sql_value.h"

#include <QString>
#include <QStringView>

#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement of the worker's connection: positional binding (indexes from 1),
// stepping and column access. Failures throw SQLite::Exception with SQLite's code and message.
// It binds text with its exact length (SQLiteCpp's Statement cannot), and it is used only on the
// worker thread; it never runs SQL on its own.
class SqlStatement {
public:
    // Prepares exactly one statement; trailing statements in `sql` are refused.
    SqlStatement(sqlite3* connection, std::string_view sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    int parameterCount() const;
    void bindNull(int index);
    void bindInteger(int index, qint64 value);
    void bindReal(int index, double value);
    void bindText(int index, QStringView value);
    void bindText(int index, std::string_view utf8);

    // Runs to the next row: true when a row is ready, false when the statement is done.
    bool step();
    // Makes the statement ready to run again; bindings stay.
    void reset() noexcept;

    int columnCount() const;
    QString columnName(int column) const;
    SqlValue value(int column) const;

private:
    void check(int result) const;

    sqlite3* connection_;
    sqlite3_stmt* statement_ = nullptr;
};
