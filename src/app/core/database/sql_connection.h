#pragma once

#include "core/database/sql_row.h"
#include "core/database/sql_table.h"

#include <QString>

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace SQLite {
class Database;
}

// The database as a job sees it: the one SQLite connection of a worker, lent to the function that
// AppDatabase::read or ::write runs on the worker thread. Everything here is synchronous and runs
// on that thread; a job never keeps the connection beyond its own run.
//
// SQL text is fixed code: every value goes in as a `?` and is bound from the trailing arguments
// (QString, integers, double, bool, Instant, QDate, std::optional of those, std::nullopt, string
// literals). A statement is prepared once and kept for reuse, keyed by its text (or its
// table, kind and column set), so repeated calls cost a bind and a step.
//
// Records (see sql_table.h and tables/):
//   sql.select<TasksTable>("WHERE user_id = ? ORDER BY created_at", userId)  -> std::vector<TaskRecord>
//   sql.selectFirst<TasksTable>("WHERE id = ? AND user_id = ?", id, userId)  -> std::optional<TaskRecord>
//   sql.insert(TasksCompanion::insert(...), InsertMode::plain)               -> rows written (0 or 1)
//   sql.update(changes, "WHERE id = ? AND user_id = ?", id, userId)         -> rows changed
//   sql.remove<TasksTable>("WHERE id = ? AND user_id = ?", id, userId)       -> rows deleted
// Raw SQL, for the sync tables and the migrations:
//   sql.execute("UPDATE sync_records SET ... WHERE resource_id = ?", id)    -> rows changed
//   sql.selectRows("SELECT * FROM sync_records WHERE resource_type = ?", t)  -> std::vector<SqlRow>
// Transactions:
//   sql.transaction([&](SqlConnection& sql) { ...; return value; })
// runs the action as a SAVEPOINT inside the job's transaction (or as BEGIN IMMEDIATE ... COMMIT
// when none is open): on any exception it rolls back to where it began, alone, and the exception
// leaves unchanged; otherwise its writes join the enclosing transaction.
//
// SQLite's failures throw SQLite::Exception; a companion the table cannot take throws
// InvalidDataError before any SQL runs. The connection never catches a caller's exception.
class SqlConnection {
public:
    // Opens (and creates when missing) the SQLite file; the schema is not touched here.
    explicit SqlConnection(const QString& filePath);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    template <typename... Values>
    int execute(std::string_view sql, const Values&... values)
    {
        return use({nullptr, 0, sql}, [sql] { return std::string(sql); }, [&](SqlStatement& statement) {
            bindParameters(statement, 1, values...);
            while (statement.step()) {
            }
            return changes();
        });
    }

    template <typename... Values>
    std::vector<SqlRow> selectRows(std::string_view sql, const Values&... values)
    {
        return use({nullptr, 0, sql}, [sql] { return std::string(sql); }, [&](SqlStatement& statement) {
            bindParameters(statement, 1, values...);
            return readRows(statement);
        });
    }

    template <SqlTableDefinition Table, typename... Values>
    std::vector<typename Table::Record> select(std::string_view clause, const Values&... values)
    {
        const TableInfo& table = sql_table::info<Table>();
        return use({&table, selectShape, clause}, [&] { return table.selectStatement(clause); },
                   [&](SqlStatement& statement) {
                       bindParameters(statement, 1, values...);
                       std::vector<typename Table::Record> records;
                       while (statement.step()) {
                           records.push_back(sql_table::mapRow<Table>(statement));
                       }
                       return records;
                   });
    }

    // The first row of the select, or none.
    template <SqlTableDefinition Table, typename... Values>
    std::optional<typename Table::Record> selectFirst(std::string_view clause, const Values&... values)
    {
        const TableInfo& table = sql_table::info<Table>();
        return use({&table, selectShape, clause}, [&] { return table.selectStatement(clause); },
                   [&](SqlStatement& statement) -> std::optional<typename Table::Record> {
                       bindParameters(statement, 1, values...);
                       if (!statement.step()) {
                           return std::nullopt;
                       }
                       return sql_table::mapRow<Table>(statement);
                   });
    }

    // Writes exactly the present slots; absent columns take their defaults.
    template <SqlCompanion Companion>
    int insert(const Companion& companion, InsertMode mode = InsertMode::plain)
    {
        validateIntegrity(companion, true);
        const TableInfo& table = sql_table::info<typename Companion::Table>();
        const quint64 present = sql_table::presentColumns(companion);
        return use({&table, shapeOf(insertKind, present, mode), {}},
                   [&] { return table.insertStatement(present, mode); }, [&](SqlStatement& statement) {
                       sql_table::bindPresent(statement, companion, 1);
                       statement.step();
                       return changes();
                   });
    }

    // Sets exactly the present slots on the rows that `clause` selects; a companion without a
    // present slot runs nothing and changes 0 rows.
    template <SqlCompanion Companion, typename... Values>
    int update(const Companion& companion, std::string_view clause, const Values&... values)
    {
        validateIntegrity(companion, false);
        const TableInfo& table = sql_table::info<typename Companion::Table>();
        const quint64 present = sql_table::presentColumns(companion);
        if (present == 0) {
            return 0;
        }
        return use({&table, shapeOf(updateKind, present, InsertMode::plain), clause},
                   [&] { return table.updateStatement(present, clause); }, [&](SqlStatement& statement) {
                       const int next = sql_table::bindPresent(statement, companion, 1);
                       bindParameters(statement, next, values...);
                       statement.step();
                       return changes();
                   });
    }

    template <SqlTableDefinition Table, typename... Values>
    int remove(std::string_view clause, const Values&... values)
    {
        const TableInfo& table = sql_table::info<Table>();
        return use({&table, removeShape, clause}, [&] { return table.deleteStatement(clause); },
                   [&](SqlStatement& statement) {
                       bindParameters(statement, 1, values...);
                       statement.step();
                       return changes();
                   });
    }

    template <typename Action>
    auto transaction(Action&& action) -> std::invoke_result_t<Action&, SqlConnection&>
    {
        TransactionScope scope(*this);
        if constexpr (std::is_void_v<std::invoke_result_t<Action&, SqlConnection&>>) {
            action(*this);
            scope.commit();
        } else {
            auto result = action(*this);
            scope.commit();
            return result;
        }
    }

    // The SQLiteCpp connection underneath, for what the methods above do not offer.
    SQLite::Database& sqlite();

private:
    struct StatementKey {
        const TableInfo* table; // none for raw SQL
        quint64 shape;          // statement kind, insert mode and column set
        std::string_view text;  // the raw SQL or the caller's clause
    };
    class StatementCache;

    // Opens a transaction (BEGIN IMMEDIATE at the outermost level, a SAVEPOINT inside one) and
    // rolls it back on destruction unless committed.
    class TransactionScope {
    public:
        explicit TransactionScope(SqlConnection& connection);
        ~TransactionScope();
        TransactionScope(const TransactionScope&) = delete;
        TransactionScope& operator=(const TransactionScope&) = delete;
        void commit();

    private:
        SqlConnection& connection_;
        int level_;
        bool ended_ = false;
    };

    static constexpr quint64 insertKind = 1;
    static constexpr quint64 updateKind = 2;
    static constexpr quint64 selectShape = 3;
    static constexpr quint64 removeShape = 4;
    static constexpr quint64 shapeOf(quint64 kind, quint64 columns, InsertMode mode)
    {
        return kind | quint64(mode) << 4 | columns << 8;
    }

    template <typename Build, typename Run>
    auto use(const StatementKey& key, Build&& build, Run&& run)
    {
        SqlStatement& statement = prepared(key, build);
        ResetOnExit reset{statement};
        return run(statement);
    }

    struct ResetOnExit {
        SqlStatement& statement;
        ~ResetOnExit() { statement.reset(); }
    };

    template <typename Build>
    SqlStatement& prepared(const StatementKey& key, Build& build)
    {
        if (SqlStatement* cached = find(key)) {
            return *cached;
        }
        return add(key, build());
    }

    template <typename... Values>
    static void bindParameters(SqlStatement& statement, int first, const Values&... values)
    {
        checkParameterCount(statement, first - 1 + int(sizeof...(Values)));
        int index = first;
        (bindParameter(statement, index++, values), ...);
    }

    template <typename Value>
    static void bindParameter(SqlStatement& statement, int index, const Value& value)
    {
        if constexpr (std::is_same_v<Value, std::nullopt_t>) {
            statement.bindNull(index);
        } else if constexpr (isOptional<Value>) {
            if (value) {
                bindParameter(statement, index, *value);
            } else {
                statement.bindNull(index);
            }
        } else if constexpr (std::is_array_v<Value> || std::is_same_v<Value, const char*>
                             || std::is_same_v<Value, std::string_view>) {
            statement.bindText(index, std::string_view(value));
        } else if constexpr (std::is_integral_v<Value> && !std::is_same_v<Value, bool>) {
            statement.bindInteger(index, qint64(value));
        } else {
            SqlConversion<Value>::bind(statement, index, value);
        }
    }

    static void checkParameterCount(const SqlStatement& statement, int given);
    static std::vector<SqlRow> readRows(SqlStatement& statement);

    SqlStatement* find(const StatementKey& key);
    SqlStatement& add(const StatementKey& key, const std::string& sql);
    int changes() const;
    void begin(int level);
    void commit(int level);
    void rollback(int level) noexcept;

    std::unique_ptr<SQLite::Database> database_;
    std::unique_ptr<StatementCache> statements_;
    int transactionLevel_ = 0;
};
