#pragma once

#include "core/database/sql_conversions.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

// The runtime view of one table's metadata, built once from its definition in tables/ (see
// sql_table.h). It writes the SQL text of that table: the DDL for creation and rebuilds and the
// statements of the record layer. Every name in that text comes from the fixed definitions, never
// from a value.

struct ColumnInfo {
    std::string_view name;      // SQL name, snake_case
    QString fieldName;          // record and companion field, lower camel case
    SqlType type;
    bool nullable;
    std::string_view defaultValue; // SQL literal; empty when the column has no default
    std::string_view constraint;   // e.g. "REFERENCES users (id)"; empty when none

    // NOT NULL without a default: an insert must give it.
    bool isRequiredOnInsert() const { return !nullable && defaultValue.empty(); }
    // `"name" TYPE NULL|NOT NULL [DEFAULT literal] [constraint]`
    std::string definition() const;
};

enum class InsertMode {
    plain,          // a key conflict fails
    ignoreExisting, // a row whose primary or unique key exists is left alone
    updateExisting, // a row with the same primary key takes the new row's values
};

struct TableInfo {
    std::string_view name;
    std::string_view recordName;
    std::string_view companionName;
    std::vector<ColumnInfo> columns;
    std::string_view primaryKey;              // the one key column, e.g. "id" or "user_id"
    std::vector<std::string_view> uniqueKeys; // column lists

    const ColumnInfo& column(std::string_view columnName) const;

    // CREATE TABLE [IF NOT EXISTS] "<tableName>" (columns..., PRIMARY KEY (...), UNIQUE (...)).
    std::string createStatement(std::string_view tableName, bool ifNotExists) const;

    // Statements of the record layer. `presentColumns` holds bit i for column i; `clause` is the
    // caller's fixed text (WHERE, ORDER BY, LIMIT) with `?` for every value.
    std::string selectStatement(std::string_view clause) const;
    std::string insertStatement(quint64 presentColumns, InsertMode mode) const;
    std::string updateStatement(quint64 presentColumns, std::string_view clause) const;
    std::string deleteStatement(std::string_view clause) const;
};

// "user_id" -> "userId".
QString camelCaseOf(std::string_view snakeCase);
