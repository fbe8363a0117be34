#pragma once

#include "core/utils/instant.h"

#include <QString>

// The time texts of the sync tables: ISO-8601 in UTC with milliseconds, and the three further
// digits of microseconds only when they are not zero: "2026-03-01T08:05:09.120Z",
// "2026-03-01T08:05:09.120431Z".
QString formatSyncTime(Instant value);

// Any ISO-8601 date-time text (extended or basic form, "T" or a space, optional seconds and
// fraction, "Z", an offset, or none for local time) as a UTC instant; digits of the fraction
// below a microsecond are dropped. Throws ArgumentError("text") for anything else, an impossible
// date or time included.
Instant parseSyncTime(const QString& text);
