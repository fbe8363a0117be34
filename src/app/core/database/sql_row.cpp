/*
 * Looks a value up by the position of its column name, as names and values run in parallel.
 */
#include "core/database/sql_row.h"

#include "core/utils/errors.h"

const SqlValue& SqlRow::value(QStringView column) const
{
    // Case matters, and the first of duplicate names wins.
    const qsizetype index = columns_->indexOf(column);
    if (index < 0) {
        throw ArgumentError(QStringLiteral("column"), QStringLiteral("The row has no such column."),
                            column.toString());
    }
    return values_[std::size_t(index)];
}
