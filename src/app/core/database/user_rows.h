#pragma once

#include "core/database/sql_connection.h"

#include <QList>
#include <QString>

#include <optional>
#include <type_traits>
#include <vector>

// The statements that every table of user-owned rows shares, for the data sources over them: a
// row is matched by its id and its owner's user id together, never by the id alone, so one user's
// call cannot read or change another user's row.
namespace user_rows {

inline constexpr std::string_view byIdAndUser = "WHERE id = ? AND user_id = ?";

// Every row mapped to its model, in the order given.
template <typename Record, typename ToModel>
auto toModels(const std::vector<Record>& rows, ToModel toModel)
{
    QList<std::invoke_result_t<ToModel, const Record&>> models;
    models.reserve(qsizetype(rows.size()));
    for (const Record& row : rows) {
        models << toModel(row);
    }
    return models;
}

// The model of the row with this id and owner, or none.
template <SqlTableDefinition Table, typename ToModel>
auto readById(SqlConnection& sql, const QString& id, const QString& userId, ToModel toModel)
    -> std::optional<std::invoke_result_t<ToModel, const typename Table::Record&>>
{
    const auto row = sql.selectFirst<Table>(byIdAndUser, id, userId);
    if (!row) {
        return std::nullopt;
    }
    return toModel(*row);
}

// Inserts `row` (the model's changeable columns) with the model's id, owner and creation time.
template <SqlCompanion Companion, typename Model>
void insert(SqlConnection& sql, Companion row, const Model& model)
{
    row.id = model.id;
    row.userId = model.userId;
    row.createdAt = model.createdAt;
    sql.insert(row);
}

// True when exactly one row of this id and owner matched, even if its values stay the same.
template <SqlCompanion Companion>
bool update(SqlConnection& sql, const Companion& changes, const QString& id, const QString& userId)
{
    return sql.update(changes, byIdAndUser, id, userId) == 1;
}

// True when exactly one row of this id and owner was deleted.
template <SqlTableDefinition Table>
bool remove(SqlConnection& sql, const QString& id, const QString& userId)
{
    return sql.remove<Table>(byIdAndUser, id, userId) == 1;
}

} // namespace user_rows
