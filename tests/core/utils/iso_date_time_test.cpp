/*
 * Checks reading and writing of ISO-8601 instants and calendar days from two sides. Tables of
 * fixed texts pin which forms are accepted, which are refused, and which UTC value or day comes
 * out. A seeded sweep then builds random texts, many of them deliberately out of range, and
 * requires that an accepted value survives being written and read again. In the tables a refusal
 * is an ordinary expected value: a marker text for instants, an invalid date for days.
 */
#include "core/utils/iso_date_time.h"
#include "support/test_runner.h"

#include <QRandomGenerator>
#include <QTest>

#include <cstdlib>
#include <initializer_list>

using namespace std::chrono_literals;

namespace {

// 2025-03-07T08:05:09Z
const Instant morning = Instant(1'741'334'709s);

// Turns a parse result into text, so one string column can hold both accepted values and refusals;
// the marker can't be mistaken for a formatted instant.
QString utcText(const std::optional<Instant>& value)
{
    return value ? iso_date_time::formatInstant(*value) : QStringLiteral("<none>");
}

// One of `edges` half of the time, else any number from `low` to `high`.
int pick(QRandomGenerator& random, int low, int high, std::initializer_list<int> edges)
{
    // `edges` must hold at least one value: the index drawn runs from 0 to its size less one.
    if (random.bounded(2) == 0) {
        return *(edges.begin() + random.bounded(int(edges.size())));
    }
    // The upper bound of `bounded` is exclusive, so without the added 1 a month drawn from 1 to 12
    // could never be 12 here.
    return random.bounded(low, high + 1);
}

QString randomIsoText(QRandomGenerator& random)
{
    // The range runs past both ends of the readable years 1 to 9999, so refusals of year 0,
    // negative years and year 10000 turn up too.
    const int year = pick(random, -2, 10'001, {0, 1, 999, 1000, 1970, 9999, 10000});
    // The sign is written apart from the padded digits: -1 becomes "-0001", 999 becomes "0999",
    // and 10000 becomes "+010000" once the plus is put in front.
    QString text = year < 0 ? QStringLiteral("-%1").arg(-year, 4, 10, QLatin1Char('0'))
                            : QStringLiteral("%1").arg(year, year > 9999 ? 6 : 4, 10, QLatin1Char('0'));
    if (year > 9999) {
        text.prepend(u'+');
    }
    // The day is drawn without regard to the month, so impossible dates such as 02-31 occur as
    // well.
    text += QStringLiteral("-%1-%2").arg(pick(random, 1, 12, {1, 2, 12}), 2, 10, QLatin1Char('0'))
                .arg(pick(random, 1, 31, {1, 28, 29, 31}), 2, 10, QLatin1Char('0'));
    if (random.bounded(4) == 0) {
        return text;
    }
    // Six fraction digits match the microsecond precision that instants are written with.
    text += QStringLiteral("T%1:%2:%3.%4").arg(pick(random, 0, 23, {0, 23}), 2, 10, QLatin1Char('0'))
                .arg(pick(random, 0, 59, {0, 59}), 2, 10, QLatin1Char('0'))
                .arg(pick(random, 0, 59, {0, 59}), 2, 10, QLatin1Char('0'))
                .arg(pick(random, 0, 999'999, {0, 999'999}), 6, 10, QLatin1Char('0'));
    switch (random.bounded(3)) {
    case 0:
        return text; // local time
    case 1:
        return text + u'Z';
    default:
        // Offsets reach 15 hours while the accepted limit is 14, and the edge values sit on the
        // limit and one minute past it: -841 minutes becomes "-14:01".
        const int minutes = pick(random, -15 * 60, 15 * 60, {-14 * 60, 14 * 60, -14 * 60 - 1, 14 * 60 + 1});
        // The sign comes from the whole number of minutes, because the hour part alone would lose
        // it: -30 minutes has 0 hours and must read "-00:30".
        return text + QStringLiteral("%1%2:%3").arg(minutes < 0 ? u'-' : u'+')
                          .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
                          .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
    }
}

} // namespace

// The ISO-8601 texts of the wire and the sync tables. Runs under several time zones: zone-less
// texts are local time, and calendar days never shift.
class IsoDateTimeTest : public QObject {
    Q_OBJECT

private slots:
    void instantsAreWrittenInUtcWithMillisecondsAndMicrosecondsWhenPresent_data()
    {
        QTest::addColumn<Instant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole second") << morning << QStringLiteral("2025-03-07T08:05:09.000Z");
        QTest::newRow("milliseconds") << morning + 120ms << QStringLiteral("2025-03-07T08:05:09.120Z");
        // Six fraction digits appear only when the microseconds are not a whole number of
        // milliseconds; the rows above keep three digits, even for zero.
        QTest::newRow("microseconds") << morning + 120431us << QStringLiteral("2025-03-07T08:05:09.120431Z");
        QTest::newRow("epoch") << Instant{} << QStringLiteral("1970-01-01T00:00:00.000Z");
    }

    void instantsAreWrittenInUtcWithMillisecondsAndMicrosecondsWhenPresent()
    {
        QFETCH(Instant, value);
        QFETCH(QString, text);
        QCOMPARE(iso_date_time::formatInstant(value), text);
        // The written text must also read back as exactly the same instant, microseconds included.
        QCOMPARE(iso_date_time::parseInstant(text), std::optional(value));
    }

    void instantTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc");
        QTest::newRow("offset") << "2025-03-07T20:00:00-05:00" << "2025-03-08T01:00:00.000Z";
        QTest::newRow("basic form") << "20250307T080509Z" << "2025-03-07T08:05:09.000Z";
        QTest::newRow("space, comma, lower z") << "2025-03-07 08:05:09,5z" << "2025-03-07T08:05:09.500Z";
        // Digits past the sixth are cut off, not rounded: .123456789 becomes .123456, where
        // rounding would give .123457.
        QTest::newRow("nanoseconds dropped") << "2025-03-07T08:05:09.123456789Z" << "2025-03-07T08:05:09.123456Z";
        QTest::newRow("offset without colon") << "2025-03-07T08:05+0130" << "2025-03-07T06:35:00.000Z";
        QTest::newRow("date alone, UTC") << "2025-03-07Z" << "<none>";
        QTest::newRow("impossible day") << "2025-02-30T00:00:00Z" << "<none>";
        QTest::newRow("impossible hour") << "2025-03-07T24:00:00Z" << "<none>";
        QTest::newRow("offset of 24 hours") << "2025-03-07T08:00:00+24:00" << "<none>";
        // The limit of 14 hours is inclusive: 08:00 less 14 hours is 18:00 on the day before,
        // while one minute more is refused.
        QTest::newRow("offset of 14 hours") << "2025-03-07T08:00:00+14:00" << "2025-03-06T18:00:00.000Z";
        QTest::newRow("offset beyond 14 hours") << "2025-03-07T08:00:00+14:01" << "<none>";
        QTest::newRow("offset of 15 hours west") << "2025-03-07T08:00:00-15:00" << "<none>";
        QTest::newRow("offset of 70 minutes") << "2025-03-07T08:00:00+00:70" << "<none>";
        QTest::newRow("first instant") << "0001-01-01T00:00:00Z" << "0001-01-01T00:00:00.000Z";
        QTest::newRow("last instant") << "9999-12-31T23:59:59.999999Z" << "9999-12-31T23:59:59.999999Z";
        // The signed six-digit form is accepted as such; the rows with years 10000 and 40000 are
        // refused for their value.
        QTest::newRow("six-digit year") << "+002025-03-07T08:05:09Z" << "2025-03-07T08:05:09.000Z";
        QTest::newRow("year 0") << "0000-06-01T00:00:00Z" << "<none>";
        QTest::newRow("year before the era") << "-0001-06-01T00:00:00Z" << "<none>";
        QTest::newRow("year 10000") << "+010000-01-01T00:00:00Z" << "<none>";
        QTest::newRow("year 40000") << "+040000-01-01T00:00:00Z" << "<none>";
        // The year range applies to the UTC result, not just to the written year: 00:30 at +01:00
        // is 23:30 UTC on the last day of the year before year 1.
        QTest::newRow("offset leads back into year 0") << "0001-01-01T00:30:00+01:00" << "<none>";
        QTest::newRow("offset leads on into year 10000") << "9999-12-31T23:30:00-01:00" << "<none>";
        QTest::newRow("words") << "yesterday" << "<none>";
        QTest::newRow("empty") << "" << "<none>";
        QTest::newRow("trailing line break") << "2025-03-07T08:05:09Z\n" << "<none>";
    }

    void instantTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, utc);
        QCOMPARE(utcText(iso_date_time::parseInstant(text)), utc);
    }

    void aZonelessTextIsLocalTime()
    {
        // The expected instant is built by Qt from the same local clock time, so the comparison
        // holds in whichever time zone the test runs.
        const QDateTime local(QDate(2025, 3, 7), QTime(23, 30), Qt::LocalTime);
        QCOMPARE(iso_date_time::parseInstant(QStringLiteral("2025-03-07T23:30:00")),
                 std::optional(instant::fromDateTime(local)));
    }

    void calendarDays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::newRow("bare date") << "2025-03-07" << QDate(2025, 3, 7);
        QTest::newRow("zone-less late evening") << "2025-03-07T23:30:00" << QDate(2025, 3, 7);
        QTest::newRow("UTC midnight") << "2025-03-07T00:00:00.000Z" << QDate(2025, 3, 7);
        // With an offset the day is the UTC one: 20:00 at -05:00 is 01:00 UTC on the 8th. In the
        // next row, 06:00 at +08:00 is 22:00 UTC on the 6th.
        QTest::newRow("evening west of UTC is the next UTC day") << "2025-03-07T20:00:00-05:00" << QDate(2025, 3, 8);
        QTest::newRow("morning east of UTC is the previous UTC day") << "2025-03-07T06:00:00+08:00" << QDate(2025, 3, 6);
        QTest::newRow("unpadded year is refused") << "5-03-07" << QDate();
        QTest::newRow("year below 1000") << "0999-01-01" << QDate(999, 1, 1);
        QTest::newRow("year 0") << "0000-01-01" << QDate();
        QTest::newRow("year 10000") << "+010000-01-01" << QDate();
        QTest::newRow("UTC day in year 0") << "0001-01-01T00:30:00+01:00" << QDate();
        QTest::newRow("offset beyond 14 hours") << "2025-03-07T08:00:00+15:00" << QDate();
    }

    void calendarDays()
    {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        // A refused text turns into an invalid `QDate`, which is what the refusal rows expect.
        QCOMPARE(iso_date_time::parseCalendarDay(text).value_or(QDate()), day);
    }

    void datesAreWrittenWithFourDigitYears_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("today's years") << QDate(2025, 3, 7) << "2025-03-07";
        QTest::newRow("year below 1000") << QDate(980, 12, 1) << "0980-12-01";
        QTest::newRow("first day") << QDate(1, 1, 1) << "0001-01-01";
        QTest::newRow("last day") << QDate(9999, 12, 31) << "9999-12-31";
    }

    void datesAreWrittenWithFourDigitYears()
    {
        QFETCH(QDate, day);
        QFETCH(QString, text);
        QCOMPARE(iso_date_time::formatDate(day), text);
        QCOMPARE(iso_date_time::parseCalendarDay(text), std::optional(day));
    }

    // Texts made of random fields, edge values weighted in: whatever reading accepts is written and
    // read back as the same value.
    void everyValueReadIsWrittenBackAsItself()
    {
        // The fixed seed gives the same texts on every run, so a failure can be reproduced.
        QRandomGenerator random(20251216);
        int accepted = 0;
        for (int i = 0; i < 20'000; ++i) {
            const QString text = randomIsoText(random);
            if (const std::optional<Instant> value = iso_date_time::parseInstant(text)) {
                ++accepted;
                QCOMPARE(iso_date_time::parseInstant(iso_date_time::formatInstant(*value)), value);
            }
            // Days are read from the same text independently of the instant, since a text may be
            // readable as one and not as the other.
            if (const std::optional<QDate> day = iso_date_time::parseCalendarDay(text)) {
                QCOMPARE(iso_date_time::parseCalendarDay(iso_date_time::formatDate(*day)), day);
            }
        }
        // Refused texts are skipped without a check, so a parser that refused everything would
        // pass the loop; at least a quarter of the 20,000 texts must be read.
        QVERIFY2(accepted > 5'000, "the sweep should mostly make readable texts");
    }
};

CORVADI_TEST(IsoDateTimeTest)
#include "iso_date_time_test.moc"
