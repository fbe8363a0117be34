/*
 * Chooses by signed day count, so today (0) and past days also show month and day.
 */
#include "features/dashboard/presentation/relative_date_label.h"

QString relativeDateLabel(QDate date, QDate today)
{
    switch (today.daysTo(date)) {
    case 1:
        return QStringLiteral("明天");
    case 2:
        return QStringLiteral("后天");
    default:
        return QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
    }
}
