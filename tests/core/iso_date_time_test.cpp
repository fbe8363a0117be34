/*
 * Checks reading and writing of date and time texts in both directions. Written instants must read
 * back as the same value, differing notations must come out as one UTC text, and malformed ones
 * must be refused with an empty optional. Instants and calendar days are tested apart because they
 * treat a missing zone and a bare date differently.
 */
#include "core/utils/iso_date_time.h"
#include "support/test_runner.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// 2025-03-07T08:05:09Z
const Instant morning = Instant(1'741'334'709s);

QString utcText(const std::optional<Instant>& value)
{
    return value ? iso_date_time::formatInstant(*value) : QStringLiteral("<none>");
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
        // Six digits appear only when there are microseconds to show; 120 ms alone stays at three,
        // as .120.
        QTest::newRow("microseconds") << morning + 120431us << QStringLiteral("2025-03-07T08:05:09.120431Z");
        QTest::newRow("epoch") << Instant{} << QStringLiteral("1970-01-01T00:00:00.000Z");
    }

    void instantsAreWrittenInUtcWithMillisecondsAndMicrosecondsWhenPresent()
    {
        QFETCH(Instant, value);
        QFETCH(QString, text);
        QCOMPARE(iso_date_time::formatInstant(value), text);
        // The same rows are read back, so no precision may be lost on the way.
        QCOMPARE(iso_date_time::parseInstant(text), std::optional(value));
    }

    void instantTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc");
        QTest::newRow("offset") << "2025-03-07T20:00:00-05:00" << "2025-03-08T01:00:00.000Z";
        QTest::newRow("basic form") << "20250307T080509Z" << "2025-03-07T08:05:09.000Z";
        QTest::newRow("space, comma, lower z") << "2025-03-07 08:05:09,5z" << "2025-03-07T08:05:09.500Z";
        // The last three digits are cut off, not rounded: rounding would end in 457.
        QTest::newRow("nanoseconds dropped") << "2025-03-07T08:05:09.123456789Z" << "2025-03-07T08:05:09.123456Z";
        // 08:05 at +01:30 is 06:35 UTC, and the missing seconds count as zero.
        QTest::newRow("offset without colon") << "2025-03-07T08:05+0130" << "2025-03-07T06:35:00.000Z";
        QTest::newRow("date alone, UTC") << "2025-03-07Z" << "<none>";
        QTest::newRow("impossible day") << "2025-02-30T00:00:00Z" << "<none>";
        QTest::newRow("impossible hour") << "2025-03-07T24:00:00Z" << "<none>";
        QTest::newRow("offset of 24 hours") << "2025-03-07T08:00:00+24:00" << "<none>";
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
        // The expected value goes through the machine's own zone, so the test holds wherever it
        // runs.
        const QDateTime local(QDate(2025, 3, 7), QTime(23, 30), Qt::LocalTime);
        QCOMPARE(iso_date_time::parseInstant(QStringLiteral("2025-03-07T23:30:00")),
                 std::optional(instant::fromDateTime(local)));
    }

    void calendarDays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::newRow("bare date") << "2025-03-07" << QDate(2025, 3, 7);
        // Without a zone the day is taken as written. With one it is the UTC day: 20:00 at -05:00
        // is 01:00 on the 8th, and 06:00 at +08:00 is 22:00 on the 6th.
        QTest::newRow("zone-less late evening") << "2025-03-07T23:30:00" << QDate(2025, 3, 7);
        QTest::newRow("UTC midnight") << "2025-03-07T00:00:00.000Z" << QDate(2025, 3, 7);
        QTest::newRow("evening west of UTC is the next UTC day") << "2025-03-07T20:00:00-05:00" << QDate(2025, 3, 8);
        QTest::newRow("morning east of UTC is the previous UTC day") << "2025-03-07T06:00:00+08:00" << QDate(2025, 3, 6);
        QTest::newRow("unpadded year is refused") << "5-03-07" << QDate();
    }

    void calendarDays()
    {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        // A refused text becomes a null QDate, which is how the table marks it.
        QCOMPARE(iso_date_time::parseCalendarDay(text).value_or(QDate()), day);
    }

    void datesAreWrittenYearMonthDay()
    {
        QCOMPARE(iso_date_time::formatDate(QDate(2025, 3, 7)), QStringLiteral("2025-03-07"));
        // The year is written without padding to four digits.
        QCOMPARE(iso_date_time::formatDate(QDate(980, 12, 1)), QStringLiteral("980-12-01"));
    }
};

CORVADI_TEST(IsoDateTimeTest)
#include "iso_date_time_test.moc"
