/*
 * Brings typed text and tags into the form to be stored and checks days and sort orders, throwing
 * on what cannot be accepted. The functions keep no state and leave their arguments unchanged.
 */
#include "features/planning/repository/planning_input.h"

#include "core/utils/errors.h"

namespace planning_input {

QString requiredText(const QString& value, const QString& argument, const QString& emptyMessage)
{
    QString trimmed = value.trimmed();
    // Three spaces trim to nothing and fail here just as an empty string does.
    if (trimmed.isEmpty()) {
        throw ArgumentError(argument, emptyMessage, value);
    }
    return trimmed;
}

std::optional<QString> optionalText(const QString& value)
{
    QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

std::optional<QString> optionalText(const std::optional<QString>& value)
{
    // A present but blank value also becomes none, so callers need not tell the cases apart.
    return value ? optionalText(*value) : std::nullopt;
}

QStringList distinctTags(const QStringList& tags)
{
    QStringList kept;
    for (const QString& tag : tags) {
        const QString trimmed = tag.trimmed();
        // Compares trimmed forms: "a ", "A", "a" and " " give "a" and "A".
        if (!trimmed.isEmpty() && !kept.contains(trimmed, Qt::CaseSensitive)) {
            kept.append(trimmed);
        }
    }
    return kept;
}

void checkDateOrder(const std::optional<QDate>& start, const std::optional<QDate>& target)
{
    // The order is checked only when both days are given; one alone passes.
    if (start && target && *target < *start) {
        throw ArgumentError(QStringLiteral("targetDate"), QStringLiteral("Target date cannot be before start date."),
                            *target);
    }
}

int checkedSortOrder(int sortOrder)
{
    if (sortOrder < 0) {
        throw RangeError(QStringLiteral("sortOrder"), QStringLiteral("Cannot be negative"), sortOrder);
    }
    return sortOrder;
}

} // namespace planning_input
