#include "core/utils/ostrel_local_date.h"

#include "core/platform/clock.h"

namespace OstrelLocalDate {

QDate today(const QDateTime& now)
{
    return now.date();
}

QDate today(const Clock& clock)
{
    return instant::toUtcDateTime(clock.now()).toLocalTime().date();
}

bool isSameDate(const QDateTime& a, const QDateTime& b)
{
    return a.date() == b.date();
}

bool isBefore(const QDateTime& a, const QDateTime& b)
{
    return a.date() < b.date();
}

bool isAfter(const QDateTime& a, const QDateTime& b)
{
    return a.date() > b.date();
}

bool instantFallsOnDate(const QDateTime& instant, QDate date)
{
    return instant.toLocalTime().date() == date;
}

} // namespace OstrelLocalDate
