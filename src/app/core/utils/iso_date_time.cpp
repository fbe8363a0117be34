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

// The years that Qt's calendar and the C++ library's count alike and that are written with four
// digits: before year 1 they disagree (one has a year 0, the other not).
constexpr int firstYear = 1;
constexpr int lastYear = 9999;
// The largest offset that a zone can have (Qt refuses more).
constexpr int maxOffsetSeconds = 14 * 3600;

bool isWithinYears(int year)
{
    return year >= firstYear && year <= lastYear;
}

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
    if (!written.date.isValid() || !written.time.isValid() || !isWithinYears(written.date.year())) {
        return std::nullopt;
    }
    const QStringView zone = match.capturedView(8).trimmed();
    if (zone.compare(u"z", Qt::CaseInsensitive) == 0) {
        written.offsetSeconds = 0;
    } else if (!zone.isEmpty()) {
        const int hours = numberAt(match, 10);
        const int minutes = numberAt(match, 11);
        const int offset = hours * 3600 + minutes * 60;
        if (minutes > 59 || offset > maxOffsetSeconds) {
            return std::nullopt;
        }
        written.offsetSeconds = match.capturedView(9) == u"-" ? -offset : offset;
    }
    return written;
}

// The instant, when its UTC day lies within the years, so that it is written as it is read.
std::optional<Instant> instantOf(const Written& written)
{
    const QDateTime moment = written.offsetSeconds
                                 ? QDateTime(written.date, written.time, QTimeZone(*written.offsetSeconds))
                                 : QDateTime(written.date, written.time, Qt::LocalTime);
    const Instant named(seconds(moment.toSecsSinceEpoch()) + microseconds(written.microseconds));
    if (!isWithinYears(int(year_month_day(floor<days>(named)).year()))) {
        return std::nullopt;
    }
    return named;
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
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

std::optional<Instant> parseInstant(const QString& text)
{
    const std::optional<Written> written = read(text);
    return written ? instantOf(*written) : std::nullopt;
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
    const std::optional<Instant> named = instantOf(*written);
    if (!named) {
        return std::nullopt;
    }
    const year_month_day utcDay{floor<days>(*named)};
    return QDate(int(utcDay.year()), int(unsigned(utcDay.month())), int(unsigned(utcDay.day())));
}

} // namespace iso_date_time
