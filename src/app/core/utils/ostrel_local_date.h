#pragma once

#include <QDate>
#include <QDateTime>

class Clock;

// Calendar-date comparisons on the device's local calendar. A value's date is read from its own
// fields without conversion: a calendar date stored as UTC midnight gives back the same day in
// every time zone. Only an instant needs the local calendar, because it has no day of its own.
namespace OstrelLocalDate {

// Today on the device's calendar at the instant `now`.
QDate today(const QDateTime& now);
// Today on the device's calendar at the clock's current instant.
QDate today(const Clock& clock);

bool isSameDate(const QDateTime& a, const QDateTime& b);
bool isBefore(const QDateTime& a, const QDateTime& b);
bool isAfter(const QDateTime& a, const QDateTime& b);

// One local calendar day as the instants it spans, from its first moment up to the next day's
// (23 or 25 hours across a daylight-saving change). An instant falls on the day, in local time,
// when the day contains it; no instant is converted, so scans over many records test cheaply.
class LocalDay {
public:
    explicit LocalDay(QDate date);

    bool contains(const QDateTime& instant) const;

private:
    qint64 startMSecs_;
    qint64 endMSecs_;
};

} // namespace OstrelLocalDate
