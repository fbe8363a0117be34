/*
 * Reduces either kind of day to an optional QDate, so one overload does the formatting.
 */
#include "features/content/presentation/content_date_text.h"

#include "core/utils/ostrel_date_formatter.h"

QString contentDateText(const std::optional<QDate>& day)
{
    // None goes on as an invalid QDate.
    return formatOstrelShortDate(day.value_or(QDate()));
}

QString contentDateText(const std::optional<Instant>& instant)
{
    return contentDateText(instant ? std::optional(instant::toUtcDateTime(*instant).date()) : std::nullopt);
}
