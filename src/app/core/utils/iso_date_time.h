#pragma once

#include "core/utils/instant.h"

#include <QDate>
#include <QString>

#include <optional>

// ISO-8601 texts of instants and calendar days, as the cloud API, drafts and the sync tables
// write them.
//
// Reading accepts the extended and the basic form: a date ("2025-03-07", "20250307", a year of four
// to six digits with an optional sign), optionally followed by "T" or a space and a time of day with
// optional minutes, seconds and fraction ("." or ","), and an optional zone: "Z" or an offset of
// hours and optional minutes, at most 14 hours. Fraction digits below a microsecond are dropped.
// Only the years 1 to 9999 are read, for the written date and for the UTC day of an instant alike:
// within them every value read is written back as the same value. An impossible date or time, or
// anything else, gives none: reading never throws.
namespace iso_date_time {

// The instant in UTC with milliseconds, plus three digits of microseconds only when they are not
// zero, and "Z": "2026-03-01T08:05:09.120Z", "2026-03-01T08:05:09.120431Z". For instants within the
// years that reading gives.
QString formatInstant(Instant value);

// Year, month and day joined by "-", the year of four digits, month and day of two: "2025-03-07",
// "0980-12-01". For the years that reading gives.
QString formatDate(QDate day);

// The instant the text names; a text without a zone is local time.
std::optional<Instant> parseInstant(const QString& text);

// The calendar day the text names: the day as written when the text has no zone, the UTC day of
// the instant when it has one ("2025-03-07T20:00:00-05:00" is 8 March).
std::optional<QDate> parseCalendarDay(const QString& text);

} // namespace iso_date_time
