/*
 * Turns an optional chosen day into the ISO text a date picker opens on, and the picker's text
 * back into an optional day.
 */
#include "core/widgets/picker_date.h"

#include "core/utils/ostrel_local_date.h"

namespace picker_date {

QString openingDay(const Clock& clock, const std::optional<QDate>& chosen)
{
    return chosen.value_or(OstrelLocalDate::today(clock)).toString(Qt::ISODate);
}

std::optional<QDate> picked(const QString& isoDate)
{
    const QDate date = QDate::fromString(isoDate, Qt::ISODate);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace picker_date
