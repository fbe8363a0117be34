#pragma once

#include "core/database/sql_statement.h"
#include "core/database/sql_value.h"
#include "core/utils/instant.h"

#include <QDate>
#include <QString>

#include <chrono>
#include <optional>

// How each record field type is written to and read from SQLite. The same conversions serve every
// table, the raw rows and the bound parameters:
//
//   field type   SQL type   written as                          read as
//   QString      TEXT       UTF-8 text                          the text
//   qint64       INTEGER    the number                          the number
//   double       REAL       the number                          the number
//   bool         INTEGER    1 or 0                              0 is false, any other number true
//   Instant      INTEGER    whole seconds since the Unix epoch  the instant of those seconds
//                           (the part below a second is dropped)
//   QDate        INTEGER    the UTC midnight of the day, in     the UTC calendar day of the stored
//                           seconds                             instant
//
// An optional field writes NULL for none and reads none from NULL.

enum class SqlType { integer, real, text };

template <typename T>
inline constexpr bool isOptional = false;
template <typename T>
inline constexpr bool isOptional<std::optional<T>> = true;

template <typename T>
struct SqlConversion;

template <>
struct SqlConversion<QString> {
    static constexpr SqlType type = SqlType::text;
    static void bind(SqlStatement& statement, int index, const QString& value) { statement.bindText(index, value); }
    static QString fromValue(const SqlValue& value) { return sqlText(value); }
    static QString describe(const QString& value) { return value; }
};

template <>
struct SqlConversion<qint64> {
    static constexpr SqlType type = SqlType::integer;
    static void bind(SqlStatement& statement, int index, qint64 value) { statement.bindInteger(index, value); }
    static qint64 fromValue(const SqlValue& value) { return sqlInteger(value); }
    static QString describe(qint64 value) { return QString::number(value); }
};

template <>
struct SqlConversion<double> {
    static constexpr SqlType type = SqlType::real;
    static void bind(SqlStatement& statement, int index, double value) { statement.bindReal(index, value); }
    static double fromValue(const SqlValue& value) { return sqlReal(value); }
    static QString describe(double value) { return QString::number(value); }
};

template <>
struct SqlConversion<bool> {
    static constexpr SqlType type = SqlType::integer;
    static void bind(SqlStatement& statement, int index, bool value) { statement.bindInteger(index, value ? 1 : 0); }
    static bool fromValue(const SqlValue& value) { return sqlInteger(value) != 0; }
    static QString describe(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
};

template <>
struct SqlConversion<Instant> {
    static constexpr SqlType type = SqlType::integer;

    static qint64 toSeconds(Instant value)
    {
        return std::chrono::floor<std::chrono::seconds>(value).time_since_epoch().count();
    }
    static Instant fromSeconds(qint64 seconds) { return Instant(std::chrono::seconds(seconds)); }

    static void bind(SqlStatement& statement, int index, Instant value)
    {
        statement.bindInteger(index, toSeconds(value));
    }
    static Instant fromValue(const SqlValue& value) { return fromSeconds(sqlInteger(value)); }
    static QString describe(Instant value) { return instant::toUtcDateTime(value).toString(Qt::ISODateWithMs); }
};

template <>
struct SqlConversion<QDate> {
    static constexpr SqlType type = SqlType::integer;

    // Whole seconds of the day's UTC midnight. A null or invalid date has no midnight: storing one
    // is a programming error and throws ArgumentError.
    static qint64 toSeconds(QDate value);
    static QDate fromSeconds(qint64 seconds);

    static void bind(SqlStatement& statement, int index, QDate value)
    {
        statement.bindInteger(index, toSeconds(value));
    }
    static QDate fromValue(const SqlValue& value) { return fromSeconds(sqlInteger(value)); }
    static QString describe(QDate value) { return value.toString(Qt::ISODate); }
};
