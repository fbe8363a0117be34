/*
 * Answers day questions in two ways: the free functions compare dates, while LocalDay turns one
 * date into epoch-millisecond bounds once, so each later test is two integer comparisons.
 */
#include "core/utils/ostrel_local_date.h"

#include "core/platform/clock.h"

namespace OstrelLocalDate {

QDate today(const QDateTime& now)
{
    return now.date();
}

QDate today(const Clock& clock)
{
    // Converted before the date is read, since date() gives the day in the value's own zone: 20:00
    // UTC is already the next day at UTC+8.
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

// startOfDay is the day's first valid moment, also where a time-zone change skips its midnight.
LocalDay::LocalDay(QDate date)
    : startMSecs_(date.startOfDay().toMSecsSinceEpoch()), endMSecs_(date.addDays(1).startOfDay().toMSecsSinceEpoch())
{
}

bool LocalDay::contains(const QDateTime& instant) const
{
    const qint64 msecs = instant.toMSecsSinceEpoch();
    return msecs >= startMSecs_ && msecs < endMSecs_;
}

} // namespace OstrelLocalDate
