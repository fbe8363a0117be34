#include "core/utils/iso_date_time.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <chrono>

namespace iso_date_time {

namespace {

using namespace std::chrono;

// Date, then optionally a time of day with optional minutes, seconds and fraction, then an
// optional zone: "Z" or an offset of hours and optional minutes. "\z": a trailing line break is
// not forgiven.
const QRegularExpression pattern(QStringLiteral(
    R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?\z)"));

// The fields of a text as written, and its zone's offset when it names one.
struct Written {
    QDate date;
    QTime time;
    int microseconds = 0;
    std::optional<int> offsetSeconds;
};

int numberAt(const QRegularExpressionMatch& match, int group)
{
    return match.capturedView(group).isEmpty() ? 0 : match.capturedView(group).toInt();
}

// The fraction's first six digits as microseconds: "12" is 120000.
int microsecondsOf(QStringView fraction)
{
    return fraction.left(6).toString().leftJustified(6, u'0').toInt();
}

std::optional<Written> read(const QString& text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    Written written{QDate(numberAt(match, 1), numberAt(match, 2), numberAt(match, 3)),
                    QTime(numberAt(match, 4), numberAt(match, 5), numberAt(match, 6)),
                    microsecondsOf(match.capturedView(7)), std::nullopt};
    if (!written.date.isValid() || !written.time.isValid()) {
        return std::nullopt;
    }
    const QStringView zone = match.capturedView(8).trimmed();
    if (zone.compare(u"z", Qt::CaseInsensitive) == 0) {
        written.offsetSeconds = 0;
    } else if (!zone.isEmpty()) {
        const int hours = numberAt(match, 10);
        const int minutes = numberAt(match, 11);
        if (hours > 23 || minutes > 59) {
            return std::nullopt;
        }
        const int sign = match.capturedView(9) == u"-" ? -1 : 1;
        written.offsetSeconds = sign * (hours * 3600 + minutes * 60);
    }
    return written;
}

Instant instantOf(const Written& written)
{
    const QDateTime moment = written.offsetSeconds
                                 ? QDateTime(written.date, written.time, QTimeZone(*written.offsetSeconds))
                                 : QDateTime(written.date, written.time, Qt::LocalTime);
    return Instant(seconds(moment.toSecsSinceEpoch()) + microseconds(written.microseconds));
}

} // namespace

QString formatInstant(Instant value)
{
    const auto day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss time{value - day};
    const auto micros = int(time.subseconds().count());
    QString text = QString::asprintf("%04d-%02u-%02uT%02d:%02d:%02d.%03d", int(date.year()), unsigned(date.month()),
                                     unsigned(date.day()), int(time.hours().count()), int(time.minutes().count()),
                                     int(time.seconds().count()), micros / 1000);
    if (micros % 1000 != 0) {
        text += QString::asprintf("%03d", micros % 1000);
    }
    text += u'Z';
    return text;
}

QString formatDate(QDate day)
{
    return QString::asprintf("%d-%02d-%02d", day.year(), day.month(), day.day());
}

std::optional<Instant> parseInstant(const QString& text)
{
    const std::optional<Written> written = read(text);
    if (!written) {
        return std::nullopt;
    }
    return instantOf(*written);
}

std::optional<QDate> parseCalendarDay(const QString& text)
{
    const std::optional<Written> written = read(text);
    if (!written) {
        return std::nullopt;
    }
    if (!written->offsetSeconds) {
        return written->date;
    }
    const year_month_day utcDay{floor<days>(instantOf(*written))};
    return QDate(int(utcDay.year()), int(unsigned(utcDay.month())), int(unsigned(utcDay.day())));
}

} // namespace iso_date_time
