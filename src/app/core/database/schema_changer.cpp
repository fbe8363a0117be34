/*
 * Turns a table's current definition into SQL and runs it on the borrowed connection, to create
 * the table, extend it or rebuild it. The rebuild must read the statements of the table's indexes
 * and triggers first, because dropping the table deletes them, and it replays them once the copy
 * carries the final name. If a step throws, the rebuild's own transaction scope undoes the steps
 * before it.
 */
#include "core/database/schema_changer.h"

#include "core/database/sql_connection.h"

#include <algorithm>

namespace {

std::string quotedIdentifier(std::string_view name)
{
    return '"' + std::string(name) + '"';
}

// Renames with the legacy behaviour, which leaves the references of other tables as they are
// (they already name the final table), then restores the connection's own setting. A failure here
// fails the opening, after which the connection serves nothing.
void renameTable(SqlConnection& sql, const std::string& from, std::string_view to)
{
    const bool legacy = sql.selectRows("PRAGMA legacy_alter_table").front().get<bool>(u"legacy_alter_table");
    if (!legacy) {
        sql.execute("PRAGMA legacy_alter_table = ON");
    }
    // `from` arrives already quoted, `to` does not.
    sql.execute("ALTER TABLE " + from + " RENAME TO " + quotedIdentifier(to));
    if (!legacy) {
        sql.execute("PRAGMA legacy_alter_table = OFF");
    }
}

} // namespace

void SchemaChanger::createTable(const TableInfo& table)
{
    connection_.execute(table.createStatement(table.name, true));
}

void SchemaChanger::addColumn(const TableInfo& table, std::string_view column)
{
    connection_.execute("ALTER TABLE " + quotedIdentifier(table.name) + " ADD COLUMN "
                        + table.column(column).definition());
}

void SchemaChanger::rebuildTable(const TableInfo& table, std::initializer_list<std::string_view> newColumns)
{
    connection_.transaction([&](SqlConnection& sql) {
        // Indexes that SQLite makes for PRIMARY KEY and UNIQUE have a NULL sql; they come back
        // with the new table's constraints.
        const auto keptStatements = sql.selectRows(
            "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') AND sql IS NOT NULL",
            table.name);

        const std::string copy = quotedIdentifier("rebuild_" + std::string(table.name));
        sql.execute(table.createStatement("rebuild_" + std::string(table.name), false));

        std::string copiedColumns;
        for (const ColumnInfo& column : table.columns) {
            // Each column the old table lacks has to be in `newColumns`, since the SELECT reads
            // the rest from it. With columns id, title, notes and `newColumns` {notes}, the list
            // becomes "id", "title".
            if (std::find(newColumns.begin(), newColumns.end(), column.name) != newColumns.end()) {
                continue;
            }
            copiedColumns += (copiedColumns.empty() ? "" : ", ") + quotedIdentifier(column.name);
        }
        sql.execute("INSERT INTO " + copy + " (" + copiedColumns + ") SELECT " + copiedColumns + " FROM "
                    + quotedIdentifier(table.name));
        sql.execute("DROP TABLE " + quotedIdentifier(table.name));
        renameTable(sql, copy, table.name);

        // Only now are the index names free again and the table reachable under the name these
        // statements use.
        for (const SqlRow& kept : keptStatements) {
            sql.execute(kept.get<QString>(u"sql").toStdString());
        }
    });
}
