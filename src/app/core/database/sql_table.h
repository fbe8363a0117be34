#pragma once

#include "core/database/sql_conversions.h"
#include "core/database/sql_errors.h"
#include "core/database/sql_statement.h"
#include "core/database/table_info.h"

#include <QDebug>
#include <QHashFunctions>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

// The record layer's building blocks. A table is declared once, in tables/, by three types:
//
//   struct TaskRecord      { using Table = TasksTable; QString id; ... };      one stored row
//   struct TasksCompanion  { using Table = TasksTable; Slot<QString> id; ... }; values to write
//   struct TasksTable      { name, recordName, companionName, primaryKey, [uniqueKeys],
//                            columns = std::tuple{column("id", &TaskRecord::id, &TasksCompanion::id),
//                                                 column("priority", ..., defaultTo("'medium'")),
//                                                 ...} };
//
// The `columns` tuple is the table's only metadata: it gives each column's SQL name, its type and
// nullability (from the record field: T or std::optional<T>), its default literal and its
// constraint text, and ties the column to its record field and companion slot. From it come the DDL,
// the validation, the row mapping, the text forms and the statements of SqlConnection.

// One column value of a companion: absent (not written), NULL, or a value. A nullable column's
// slot is written NULL from std::nullopt or an empty std::optional.
template <typename T>
class Slot {
public:
    Slot() = default;
    Slot(T value) : state_(State::value), value_(std::move(value)) {}
    Slot(std::nullopt_t) : state_(State::null) {}
    Slot(std::optional<T> value)
        : state_(value ? State::value : State::null), value_(value ? std::move(*value) : T{}) {}

    bool isPresent() const { return state_ != State::absent; }
    bool isNull() const { return state_ == State::null; }
    // The value of a present, non-NULL slot.
    const T& value() const { return value_; }

private:
    enum class State : unsigned char { absent, null, value };
    State state_ = State::absent;
    T value_{};
};

struct ColumnOptions {
    std::string_view defaultValue; // SQL literal: 'medium', 0, 40.0
    std::string_view constraint;   // REFERENCES ... or CHECK (...)
};

constexpr ColumnOptions defaultTo(std::string_view literal, std::string_view constraint = {})
{
    return ColumnOptions{literal, constraint};
}

constexpr ColumnOptions constrainedBy(std::string_view constraint)
{
    return ColumnOptions{{}, constraint};
}

template <typename Record, typename Field, typename Companion, typename Value>
struct ColumnDefinition {
    using ValueType = Value;
    static constexpr bool nullable = !std::is_same_v<Field, Value>;

    std::string_view name;
    Field Record::*field;
    Slot<Value> Companion::*slot;
    ColumnOptions options;
};

template <typename Record, typename Field, typename Companion, typename Value>
constexpr auto column(std::string_view name, Field Record::*field, Slot<Value> Companion::*slot,
                      ColumnOptions options = {})
{
    static_assert(std::is_same_v<Field, Value> || std::is_same_v<Field, std::optional<Value>>,
                  "A record field holds its slot's type, or std::optional of it for a nullable column.");
    return ColumnDefinition<Record, Field, Companion, Value>{name, field, slot, options};
}

template <typename T>
concept SqlTableDefinition = requires {
    T::name;
    T::columns;
    typename T::Record;
    typename T::Companion;
};

template <typename T>
concept SqlRecord = requires { typename T::Table; } && std::is_same_v<T, typename T::Table::Record>;

template <typename T>
concept SqlCompanion = requires { typename T::Table; } && std::is_same_v<T, typename T::Table::Companion>;

namespace sql_table {

template <typename Table, typename Visit>
void forEachColumn(Visit&& visit)
{
    std::apply(
        [&visit](const auto&... column) {
            int index = 0;
            (visit(column, index++), ...);
        },
        Table::columns);
}

template <SqlTableDefinition Table>
const TableInfo& info()
{
    static_assert(std::tuple_size_v<decltype(Table::columns)> <= 64, "A column mask holds at most 64 columns.");
    static const TableInfo table = [] {
        TableInfo result{Table::name, Table::recordName, Table::companionName, {}, Table::primaryKey, {}};
        if constexpr (requires { Table::uniqueKeys; }) {
            result.uniqueKeys.assign(Table::uniqueKeys.begin(), Table::uniqueKeys.end());
        }
        forEachColumn<Table>([&result](const auto& column, int) {
            using Column = std::decay_t<decltype(column)>;
            result.columns.push_back({column.name, camelCaseOf(column.name),
                                      SqlConversion<typename Column::ValueType>::type, Column::nullable,
                                      column.options.defaultValue, column.options.constraint});
        });
        return result;
    }();
    return table;
}

template <typename Value>
QString describeSlot(const Slot<Value>& slot)
{
    if (!slot.isPresent()) {
        return QStringLiteral("<absent>");
    }
    return slot.isNull() ? QStringLiteral("NULL") : SqlConversion<Value>::describe(slot.value());
}

template <typename Value>
QString describeField(const Value& value)
{
    return SqlConversion<Value>::describe(value);
}

template <typename Value>
QString describeField(const std::optional<Value>& value)
{
    return value ? SqlConversion<Value>::describe(*value) : QStringLiteral("NULL");
}

// "Name(field: value, ...)", from a record's fields or a companion's slots.
template <typename Table, typename Describe>
QString textForm(std::string_view typeName, Describe&& describeColumn)
{
    const TableInfo& table = info<Table>();
    QStringList fields;
    forEachColumn<Table>([&](const auto& column, int index) {
        fields << table.columns[std::size_t(index)].fieldName + QStringLiteral(": ") + describeColumn(column);
    });
    return QString::fromUtf8(typeName.data(), qsizetype(typeName.size())) + u'(' + fields.join(QStringLiteral(", "))
           + u')';
}

// Bit i set when slot i is present.
template <SqlCompanion Companion>
quint64 presentColumns(const Companion& companion)
{
    quint64 mask = 0;
    forEachColumn<typename Companion::Table>([&](const auto& column, int index) {
        if ((companion.*column.slot).isPresent()) {
            mask |= quint64(1) << index;
        }
    });
    return mask;
}

// Binds the present slots in column order from `index` on; returns the next free index.
template <SqlCompanion Companion>
int bindPresent(SqlStatement& statement, const Companion& companion, int index)
{
    forEachColumn<typename Companion::Table>([&](const auto& column, int) {
        const auto& slot = companion.*column.slot;
        using Value = typename std::decay_t<decltype(column)>::ValueType;
        if (!slot.isPresent()) {
            return;
        }
        if (slot.isNull()) {
            statement.bindNull(index++);
        } else {
            SqlConversion<Value>::bind(statement, index++, slot.value());
        }
    });
    return index;
}

// Reads a row whose columns come in the table's column order.
template <SqlTableDefinition Table>
typename Table::Record mapRow(const SqlStatement& statement)
{
    typename Table::Record record{};
    forEachColumn<Table>([&](const auto& column, int index) {
        using Column = std::decay_t<decltype(column)>;
        using Value = typename Column::ValueType;
        const SqlValue value = statement.value(index);
        auto& field = record.*column.field;
        if constexpr (Column::nullable) {
            field = isSqlNull(value) ? std::nullopt : std::optional<Value>(SqlConversion<Value>::fromValue(value));
        } else {
            if (isSqlNull(value)) {
                throw UnexpectedNullError(QString::fromUtf8(Table::name.data(), qsizetype(Table::name.size()))
                                          + u'.'
                                          + QString::fromUtf8(column.name.data(), qsizetype(column.name.size())));
            }
            field = SqlConversion<Value>::fromValue(value);
        }
    });
    return record;
}

template <typename Value>
size_t hashField(const Value& value, size_t seed)
{
    if constexpr (std::is_same_v<Value, Instant>) {
        return ::qHash(instant::toMicroseconds(value), seed);
    } else if constexpr (std::is_same_v<Value, bool>) {
        return ::qHash(int(value), seed);
    } else {
        return ::qHash(value, seed);
    }
}

template <typename Value>
size_t hashField(const std::optional<Value>& value, size_t seed)
{
    return value ? hashField(*value, ::qHash(1, seed)) : ::qHash(0, seed);
}

} // namespace sql_table

// Text forms: "TaskRecord(id: ..., userId: ...)" and "TasksCompanion(id: <absent>, ...)".
template <SqlRecord Record>
QString describe(const Record& record)
{
    using Table = typename Record::Table;
    return sql_table::textForm<Table>(Table::recordName, [&record](const auto& column) {
        return sql_table::describeField(record.*column.field);
    });
}

template <SqlCompanion Companion>
QString describe(const Companion& companion)
{
    using Table = typename Companion::Table;
    return sql_table::textForm<Table>(Table::companionName, [&companion](const auto& column) {
        return sql_table::describeSlot(companion.*column.slot);
    });
}

template <typename T>
    requires SqlRecord<T> || SqlCompanion<T>
QDebug operator<<(QDebug debug, const T& value)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << describe(value);
    return debug;
}

// Refuses, before any SQL runs, a companion that the table cannot take: NULL in a present slot
// whose column is NOT NULL, or (when inserting) an absent slot whose column is required. Throws
// InvalidDataError naming the companion and, one line each, every faulty field.
template <SqlCompanion Companion>
void validateIntegrity(const Companion& companion, bool isInserting)
{
    using Table = typename Companion::Table;
    const TableInfo& table = sql_table::info<Table>();
    QStringList problems;
    sql_table::forEachColumn<Table>([&](const auto& column, int index) {
        const auto& slot = companion.*column.slot;
        const ColumnInfo& info = table.columns[std::size_t(index)];
        if (slot.isNull() && !info.nullable) {
            problems << info.fieldName + QStringLiteral(": the column is not nullable");
        } else if (isInserting && !slot.isPresent() && info.isRequiredOnInsert()) {
            problems << info.fieldName + QStringLiteral(": a required value is missing");
        }
    });
    if (!problems.isEmpty()) {
        throw InvalidDataError(describe(companion) + QStringLiteral(" cannot be written:\n")
                               + problems.join(u'\n'));
    }
}

// Combines every field, so records equal by == hash alike.
template <SqlRecord Record>
size_t qHash(const Record& record, size_t seed = 0)
{
    sql_table::forEachColumn<typename Record::Table>([&](const auto& column, int) {
        seed = sql_table::hashField(record.*column.field, seed);
    });
    return seed;
}
