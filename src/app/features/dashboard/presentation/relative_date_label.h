#pragma once

#include <QDate>
#include <QString>

// How the Today page names a day of the coming days: "明天" and "后天" for the next two calendar
// days, otherwise the month and day without leading zeros ("3月14日"). Days are counted on the
// calendar, so a daylight-saving change in between never shifts the label.
QString relativeDateLabel(QDate date, QDate today);
