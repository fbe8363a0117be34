#pragma once

#include <QDateTime>

#include <chrono>

// An instant with microsecond precision. QDateTime stops at milliseconds, which is not enough
// for local ids and sync timestamps, so instants travel as this type and become QDateTime only
// at the edges (display, stored whole seconds).
using Instant = std::chrono::sys_time<std::chrono::microseconds>;

namespace instant {

inline qint64 toMicroseconds(Instant value) { return value.time_since_epoch().count(); }

inline Instant fromMicroseconds(qint64 microseconds) { return Instant(std::chrono::microseconds(microseconds)); }

inline Instant now()
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

// Millisecond precision is all QDateTime keeps; sub-millisecond digits are dropped.
inline QDateTime toUtcDateTime(Instant value)
{
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::floor<std::chrono::milliseconds>(value).time_since_epoch().count(), Qt::UTC);
}

inline Instant fromDateTime(const QDateTime& value)
{
    return Instant(std::chrono::milliseconds(value.toMSecsSinceEpoch()));
}

// The instant a calendar day is stored and sent as.
inline Instant atUtcMidnight(QDate day)
{
    return fromDateTime(QDateTime(day, QTime(0, 0), Qt::UTC));
}

} // namespace instant
