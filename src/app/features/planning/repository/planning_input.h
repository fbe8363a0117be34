#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The normalisation the planning repositories apply to what a user typed, and the checks that
// refuse it before anything is written.
namespace planning_input {

// Trimmed; empty after trimming fails with ArgumentError(argument, emptyMessage, the given value).
QString requiredText(const QString& value, const QString& argument, const QString& emptyMessage);
// Trimmed; empty after trimming is none.
std::optional<QString> optionalText(const QString& value);
std::optional<QString> optionalText(const std::optional<QString>& value);
// Each tag trimmed, empty tags and exact repeats (letter case counts) dropped, first order kept.
QStringList distinctTags(const QStringList& tags);
// A target day before the start day fails with an ArgumentError; the same day is fine.
void checkDateOrder(const std::optional<QDate>& start, const std::optional<QDate>& target);
// A negative order fails with RangeError on "sortOrder".
int checkedSortOrder(int sortOrder);

// The records whose id is not hidden, in their order.
template <typename Record>
QList<Record> withoutHidden(QList<Record> records, const QSet<QString>& hidden)
{
    if (!hidden.isEmpty()) {
        records.removeIf([&hidden](const Record& record) { return hidden.contains(record.id); });
    }
    return records;
}

} // namespace planning_input
