/*
 * Writes instants as UTC text and reads ISO-8601 text back into instants. Parsing goes in stages:
 * the pattern splits the text, Qt checks the calendar date and time of day, the zone fixes the
 * moment, and the fraction is added last. A text that fails the pattern or a range check ends in
 * refuse.
 */
#include "features/sync/model/sync_time.h"

#include "core/utils/errors.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <chrono>

namespace {

using namespace std::chrono;

// Date, then optionally a time of day with optional minutes, seconds and fraction, then an
// optional zone: "Z" or an offset of hours and optional minutes.
const QRegularExpression isoPattern(QStringLiteral(
    R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));

[[noreturn]] void refuse(const QString& text)
{
    throw ArgumentError(QStringLiteral("text"), QStringLiteral("Not an ISO-8601 date and time."), text);
}

// An optional group that did not take part is empty and counts as 0, so "2026-03-01" means
// midnight and "+05" means an offset of 05:00.
int numberAt(const QRegularExpressionMatch& match, int group)
{
    return match.capturedView(group).isEmpty() ? 0 : match.capturedView(group).toInt();
}

// The fraction's first six digits as microseconds: "12" is 120000.
int microsecondsOf(QStringView fraction)
{
    // Longer fractions are cut, not rounded: "1204319" gives 120431.
    const QString digits = fraction.left(6).toString().leftJustified(6, u'0');
    return digits.toInt();
}

} // namespace

QString formatSyncTime(Instant value)
{
    // floor rounds down for instants before 1970 as well, so the time of day taken from the
    // remainder is never negative.
    const auto day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss time{value - day};
    const auto micros = int(time.subseconds().count());
    QString text = QString::asprintf("%04d-%02u-%02uT%02d:%02d:%02d.%03d", int(date.year()), unsigned(date.month()),
                                     unsigned(date.day()), int(time.hours().count()), int(time.minutes().count()),
                                     int(time.seconds().count()), micros / 1000);
    // 120431 microseconds print as "120" above and "431" here; 120000 needs no more digits.
    if (micros % 1000 != 0) {
        text += QString::asprintf("%03d", micros % 1000);
    }
    text += u'Z';
    return text;
}

Instant parseSyncTime(const QString& text)
{
    const QRegularExpressionMatch match = isoPattern.match(text);
    if (!match.hasMatch()) {
        refuse(text);
    }
    const QDate date(numberAt(match, 1), numberAt(match, 2), numberAt(match, 3));
    const QTime time(numberAt(match, 4), numberAt(match, 5), numberAt(match, 6));
    // The pattern checks only digit counts, so 30 February, hour 24 or second 60 are caught here.
    if (!date.isValid() || !time.isValid()) {
        refuse(text);
    }
    // The captured group may include the space before the zone, as in "08:05 Z".
    const QStringView zone = match.capturedView(8).trimmed();
    QDateTime moment(date, time, Qt::LocalTime);
    if (zone.compare(u"z", Qt::CaseInsensitive) == 0) {
        moment = QDateTime(date, time, Qt::UTC);
    } else if (!zone.isEmpty()) {
        const int offsetMinutes = numberAt(match, 10) * 60 + numberAt(match, 11);
        if (numberAt(match, 10) > 23 || numberAt(match, 11) > 59) {
            refuse(text);
        }
        // The sign has a group of its own because the hours can be 00: "-00:30" gives -1800
        // seconds, "+05:30" gives 19800.
        const int sign = match.capturedView(9) == u"-" ? -1 : 1;
        moment = QDateTime(date, time, QTimeZone(sign * offsetMinutes * 60));
    }
    // The moment holds whole seconds, since QTime keeps only milliseconds; adding the fraction
    // separately preserves all six digits.
    return Instant(seconds(moment.toSecsSinceEpoch()) + microseconds(microsecondsOf(match.capturedView(7))));
}
