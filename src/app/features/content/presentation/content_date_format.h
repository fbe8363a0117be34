#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The date texts of the content item's page.

// The calendar date by its own fields, without any time-zone conversion, as "2025-03-07" (the
// year unpadded, month and day two digits).
QString formatContentDate(QDate date);

// The instant in the device's local time as "2025-03-07 09:05".
QString formatContentDateTime(const QDateTime& instant);
