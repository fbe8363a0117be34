/*
 * Assembles a table's SQL from its column list and a 64-bit mask in which bit i selects column i.
 * Placeholders come out in column order, the order in which bindPresent() binds the slots, and
 * those of a caller's clause follow them. Column and table names are quoted, while key lists,
 * defaults, constraints and clauses are pasted as given.
 */
#include "core/database/table_info.h"

#include "core/utils/errors.h"

namespace {

std::string_view sqlTypeName(SqlType type)
{
    switch (type) {
    case SqlType::integer:
        return "INTEGER";
    case SqlType::real:
        return "REAL";
    case SqlType::text:
        return "TEXT";
    }
    Q_UNREACHABLE();
    return {};
}

// Does not escape, so a name must not itself contain a double quote.
std::string quoted(std::string_view name)
{
    std::string text;
    text.reserve(name.size() + 2);
    text += '"';
    text += name;
    text += '"';
    return text;
}

// The quoted names of the columns selected by `mask`, joined with `separator`, each followed by
// `suffix` (" = ?" for updates).
std::string columnList(const std::vector<ColumnInfo>& columns, quint64 mask, std::string_view suffix = {})
{
    std::string text;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        // The one is widened to 64 bits because shifting an int would fail for high columns. Mask
        // 0b101 over id, user_id, model with suffix " = ?" gives `"id" = ?, "model" = ?`.
        if ((mask & (quint64(1) << index)) == 0) {
            continue;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += quoted(columns[index].name);
        text += suffix;
    }
    return text;
}

quint64 allColumns(const std::vector<ColumnInfo>& columns)
{
    // Shifting a 64-bit value by 64 is undefined, so a full table is handled apart. Three columns
    // give (1 << 3) - 1 = 0b111.
    return columns.size() == 64 ? ~quint64(0) : (quint64(1) << columns.size()) - 1;
}

std::string withClause(std::string text, std::string_view clause)
{
    if (!clause.empty()) {
        text += ' ';
        text += clause;
    }
    return text;
}

} // namespace

std::string ColumnInfo::definition() const
{
    std::string text = quoted(name);
    text += ' ';
    text += sqlTypeName(type);
    text += nullable ? " NULL" : " NOT NULL";
    if (!defaultValue.empty()) {
        text += " DEFAULT ";
        text += defaultValue;
    }
    if (!constraint.empty()) {
        text += ' ';
        text += constraint;
    }
    return text;
}

// The reference points into `columns` and stays valid only while that vector is unchanged.
const ColumnInfo& TableInfo::column(std::string_view columnName) const
{
    for (const ColumnInfo& candidate : columns) {
        if (candidate.name == columnName) {
            return candidate;
        }
    }
    throw ArgumentError(QStringLiteral("columnName"), QStringLiteral("No such column in this table."),
                        QString::fromUtf8(columnName.data(), qsizetype(columnName.size())));
}

// The name is a parameter so that the same columns can be created under another table name, as a
// rebuild needs.
std::string TableInfo::createStatement(std::string_view tableName, bool ifNotExists) const
{
    std::string text = ifNotExists ? "CREATE TABLE IF NOT EXISTS " : "CREATE TABLE ";
    text += quoted(tableName);
    text += " (";
    for (const ColumnInfo& column : columns) {
        text += column.definition();
        // A comma can follow every column because the PRIMARY KEY clause comes next.
        text += ", ";
    }
    text += "PRIMARY KEY (";
    text += primaryKey;
    text += ')';
    for (std::string_view uniqueKey : uniqueKeys) {
        text += ", UNIQUE (";
        text += uniqueKey;
        text += ')';
    }
    text += ')';
    return text;
}

std::string TableInfo::selectStatement(std::string_view clause) const
{
    // Columns are named in definition order instead of using `*`, because mapRow() reads them by
    // position.
    return withClause("SELECT " + columnList(columns, allColumns(columns)) + " FROM " + quoted(name), clause);
}

std::string TableInfo::insertStatement(quint64 presentColumns, InsertMode mode) const
{
    std::string text = "INSERT INTO " + quoted(name);
    // SQL has no INSERT form with an empty column list.
    if (presentColumns == 0) {
        text += " DEFAULT VALUES";
    } else {
        text += " (" + columnList(columns, presentColumns) + ") VALUES (";
        // `rest &= rest - 1` clears the lowest set bit, so the loop runs once per present column:
        // 0b1011, 0b1010, 0b1000, then 0 gives "?, ?, ?".
        for (quint64 rest = presentColumns; rest != 0; rest &= rest - 1) {
            text += rest == presentColumns ? "?" : ", ?";
        }
        text += ')';
    }
    if (mode == InsertMode::ignoreExisting) {
        text += " ON CONFLICT DO NOTHING";
    } else if (mode == InsertMode::updateExisting) {
        std::string assignments;
        for (std::size_t index = 0; index < columns.size(); ++index) {
            const bool isKey = columns[index].name == primaryKey;
            // The key is the conflict target and already equal, and an absent column keeps its
            // stored value.
            if (isKey || (presentColumns & (quint64(1) << index)) == 0) {
                continue;
            }
            assignments += assignments.empty() ? "" : ", ";
            assignments += quoted(columns[index].name) + " = excluded." + quoted(columns[index].name);
        }
        // Only a primary key conflict is covered; a clash on another unique key still fails. With
        // just the key present there is nothing to assign, hence DO NOTHING.
        text += " ON CONFLICT (" + std::string(primaryKey) + ")";
        text += assignments.empty() ? " DO NOTHING" : " DO UPDATE SET " + assignments;
    }
    return text;
}

// The mask needs at least one bit, as SET cannot be empty. An empty clause updates every row.
std::string TableInfo::updateStatement(quint64 presentColumns, std::string_view clause) const
{
    return withClause("UPDATE " + quoted(name) + " SET " + columnList(columns, presentColumns, " = ?"), clause);
}

std::string TableInfo::deleteStatement(std::string_view clause) const
{
    return withClause("DELETE FROM " + quoted(name), clause);
}

// Drops each underscore and raises the next letter: "is_default_for_content" becomes
// "isDefaultForContent".
QString camelCaseOf(std::string_view snakeCase)
{
    QString name;
    name.reserve(qsizetype(snakeCase.size()));
    bool upperNext = false;
    for (char character : snakeCase) {
        if (character == '_') {
            upperNext = true;
            continue;
        }
        name += upperNext ? QChar(character).toUpper() : QChar(character);
        upperNext = false;
    }
    return name;
}
