/*
 * Builds the content item's date texts from numeric fields, independent of the device's locale.
 */
#include "features/content/presentation/content_date_format.h"

QString formatContentDate(QDate date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString formatContentDateTime(const QDateTime& instant)
{
    // Converted once, so day and time agree: 23:30 UTC reads 07:30 the next day at UTC+8.
    const QDateTime local = instant.toLocalTime();
    return formatContentDate(local.date()) + u' ' + local.time().toString(QStringLiteral("HH:mm"));
}
