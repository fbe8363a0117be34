/*
 * Builds the date strings in layers: the weekday form extends the day form, which extends the
 * month form, so a change to the month text shows in all three. The timestamp alone is converted
 * to local time; the other forms read the fields of the date they are given.
 */
#include "core/utils/ostrel_date_formatter.h"

#include <array>

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatOstrelTimestamp(const QDateTime& instant)
{
    const QDateTime local = instant.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    return QString::number(date.year()) + u'/' + twoDigits(date.month()) + u'/' + twoDigits(date.day())
        + u' ' + twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

QString formatOstrelDate(QDate date)
{
    static const std::array<QString, 7> weekdays = {
        QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"), QStringLiteral("周四"),
        QStringLiteral("周五"), QStringLiteral("周六"), QStringLiteral("周日"),
    };
    // dayOfWeek() counts from 1 for Monday to 7 for Sunday, so Sunday reads index 6. The date must
    // be valid: an invalid one has day 0.
    return formatOstrelDay(date) + QStringLiteral(" · ") + weekdays[std::size_t(date.dayOfWeek() - 1)];
}

QString formatOstrelDay(QDate date)
{
    return formatOstrelMonth(date) + QString::number(date.day()) + u'日';
}

QString formatOstrelMonth(QDate date)
{
    return QStringLiteral("%1年%2月").arg(date.year()).arg(date.month());
}

QString formatOstrelShortDate(QDate date)
{
    if (!date.isValid()) {
        return QStringLiteral("未设置");
    }
    return QStringLiteral("%1.%2.%3").arg(date.year()).arg(date.month()).arg(date.day());
}
