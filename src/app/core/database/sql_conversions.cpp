#include "core/database/sql_conversions.h"

#include "core/utils/errors.h"

namespace {

constexpr qint64 secondsPerDay = 86400;
constexpr qint64 julianDayOfUnixEpoch = 2440588;

} // namespace

qint64 SqlConversion<QDate>::toSeconds(QDate value)
{
    if (!value.isValid()) {
        throw ArgumentError(QStringLiteral("date"), QStringLiteral("An invalid date cannot be stored."));
    }
    return (value.toJulianDay() - julianDayOfUnixEpoch) * secondsPerDay;
}

QDate SqlConversion<QDate>::fromSeconds(qint64 seconds)
{
    // Floor division, so an instant before 1970 still falls on its own UTC day.
    const qint64 days = seconds / secondsPerDay - (seconds % secondsPerDay < 0 ? 1 : 0);
    return QDate::fromJulianDay(days + julianDayOfUnixEpoch);
}
