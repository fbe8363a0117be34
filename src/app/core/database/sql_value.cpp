/*
 * Converts a SqlValue to the type a caller asks for, trying the matching alternative first and
 * converting the others; NULL falls through to 0 or an empty result.
 */
#include "core/database/sql_value.h"

qint64 sqlInteger(const SqlValue& value)
{
    if (const auto* integer = std::get_if<qint64>(&value)) {
        return *integer;
    }
    if (const auto* real = std::get_if<double>(&value)) {
        // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
        return qint64(*real);
    }
    if (const auto* text = std::get_if<QString>(&value)) {
        return text->toLongLong();
    }
    return 0;
}

double sqlReal(const SqlValue& value)
{
    if (const auto* real = std::get_if<double>(&value)) {
        return *real;
    }
    if (const auto* integer = std::get_if<qint64>(&value)) {
        return double(*integer);
    }
    if (const auto* text = std::get_if<QString>(&value)) {
        return text->toDouble();
    }
    return 0;
}

QString sqlText(const SqlValue& value)
{
    if (const auto* text = std::get_if<QString>(&value)) {
        return *text;
    }
    if (const auto* integer = std::get_if<qint64>(&value)) {
        return QString::number(*integer);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        // The default format keeps six significant digits, so 0.1234567 becomes "0.123457".
        return QString::number(*real);
    }
    return {};
}

QString describeSqlValue(const SqlValue& value)
{
    return isSqlNull(value) ? QStringLiteral("NULL") : sqlText(value);
}
