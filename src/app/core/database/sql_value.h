#pragma once

#include <QString>

#include <memory>
#include <variant>
#include <vector>

// One SQL value as SQLite stores it: NULL, a 64-bit integer, a double or UTF-8 text (blobs are not
// used by this application and read as text).
using SqlValue = std::variant<std::monostate, qint64, double, QString>;

inline bool isSqlNull(const SqlValue& value) { return std::holds_alternative<std::monostate>(value); }

// SQLite's own coercions between the storage classes, for a value that is not NULL: text that is
// not a number reads as 0, numbers read as their decimal text.
qint64 sqlInteger(const SqlValue& value);
double sqlReal(const SqlValue& value);
QString sqlText(const SqlValue& value);

// "NULL", the number, or the text itself: for messages and text forms, never for SQL.
QString describeSqlValue(const SqlValue& value);
