#pragma once

#include "core/database/table_info.h"

#include <initializer_list>
#include <string_view>

class SqlConnection;

// The schema operations of the migrations, each written from a table's current definition. They
// run inside the opening transaction, while foreign keys are not enforced, so a rebuild cascades
// nothing; the upgrade checks every foreign key at its end instead.
class SchemaChanger {
public:
    explicit SchemaChanger(SqlConnection& connection) : connection_(connection) {}

    // CREATE TABLE IF NOT EXISTS: an existing table of that name is left as it is.
    void createTable(const TableInfo& table);
    // ALTER TABLE ADD COLUMN with the column's full definition (nullability, default, constraint).
    void addColumn(const TableInfo& table, std::string_view column);
    // SQLite's procedure for changing a table's definition, as one savepoint: the table is copied
    // into a new one of the current definition (the columns in `newColumns` take their defaults),
    // the old one dropped, the copy renamed, and the table's indexes and triggers made again.
    void rebuildTable(const TableInfo& table, std::initializer_list<std::string_view> newColumns = {});

private:
    SqlConnection& connection_;
};
