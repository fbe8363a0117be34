#pragma once

#include "core/database/sql_conversions.h"
#include "core/database/sql_errors.h"
#include "core/database/sql_value.h"

#include <QStringList>

#include <memory>
#include <vector>

// One row of a raw select: its values by column name. get<T> converts like the record layer
// (see sql_conversions.h); std::optional<T> reads NULL as none, and a plain T refuses NULL with
// UnexpectedNullError.
class SqlRow {
public:
    SqlRow(std::shared_ptr<const QStringList> columns, std::vector<SqlValue> values)
        : columns_(std::move(columns)), values_(std::move(values)) {}

    const QStringList& columns() const { return *columns_; }

    // Throws ArgumentError when the statement has no such column.
    const SqlValue& value(QStringView column) const;

    template <typename T>
    T get(QStringView column) const
    {
        const SqlValue& stored = value(column);
        if constexpr (isOptional<T>) {
            return isSqlNull(stored) ? T() : T(SqlConversion<typename T::value_type>::fromValue(stored));
        } else {
            if (isSqlNull(stored)) {
                throw UnexpectedNullError(column.toString());
            }
            return SqlConversion<T>::fromValue(stored);
        }
    }

private:
    std::shared_ptr<const QStringList> columns_;
    std::vector<SqlValue> values_;
};
