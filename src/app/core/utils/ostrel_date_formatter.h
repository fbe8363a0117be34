#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Page formats of time values.

// The instant in local time as "2025/03/04 09:05" (year unpadded, the rest two digits).
QString formatOstrelTimestamp(const QDateTime& instant);

// The calendar date by its own fields as "2025年3月3日 · 周一".
QString formatOstrelDate(QDate date);

// The calendar date by its own fields as "2026.3.5" (no padding); "未设置" for an invalid date,
// which is how a missing one reaches the planning pages.
QString formatOstrelShortDate(QDate date);

// The calendar date as "2026年3月5日" (numbers unpadded).
QString formatOstrelDay(QDate date);

// The month of the date as "2026年3月".
QString formatOstrelMonth(QDate date);
