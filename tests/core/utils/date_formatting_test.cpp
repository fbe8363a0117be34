/*
 * Checks the comparison of calendar days and the text forms of dates in whichever supported time
 * zone the process runs. Comparisons and today() read the date fields a value already has, while
 * LocalDay and the timestamp format turn an instant into local time. Expectations that depend on
 * the zone are picked from three values, and a separate test fails when the system's zone is not a
 * supported one.
 */
#include "core/utils/ostrel_date_formatter.h"
#include "core/utils/ostrel_local_date.h"
#include "support/test_runner.h"

#include <QTest>
#include <QTimeZone>

namespace {

// Tests of this class run under several TZ values; expectations that differ by zone are given
// per zone.
enum class Zone { utc, shanghai, newYork };

// Any id other than the two named here counts as UTC. zoneIsKnown() makes a run in some other zone
// fail visibly instead of only testing it against the UTC values.
Zone currentZone()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (id == "Asia/Shanghai") {
        return Zone::shanghai;
    }
    if (id == "America/New_York") {
        return Zone::newYork;
    }
    return Zone::utc;
}

// The arguments have a fixed order: UTC, Shanghai, New York. They share one type, so swapped
// values would still compile.
template <typename T>
T perZone(T utc, T shanghai, T newYork)
{
    switch (currentZone()) {
    case Zone::shanghai:
        return shanghai;
    case Zone::newYork:
        return newYork;
    case Zone::utc:
        break;
    }
    return utc;
}

// Gives the same instant in each zone, whereas local() below gives the same clock fields and so a
// different instant in each.
QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

QDateTime local(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

} // namespace

class DateFormattingTest : public QObject {
    Q_OBJECT

private slots:
    void zoneIsKnown()
    {
        const QByteArray id = QTimeZone::systemTimeZoneId();
        QVERIFY2(id == "UTC" || id == "Etc/UTC" || id == "Asia/Shanghai" || id == "America/New_York",
                 id.constData());
    }

    void calendarComparisons_data()
    {
        QTest::addColumn<QDateTime>("a");
        QTest::addColumn<QDateTime>("b");
        QTest::addColumn<bool>("same");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");

        QTest::newRow("same local day, different hours")
            << local(2025, 3, 1, 23, 30) << local(2025, 3, 1, 0, 10) << true << false << false;
        // This UTC midnight is 08:00 in Shanghai but 19:00 on 28 February in New York. The days
        // still count as the same, because each value is read by its own fields without
        // conversion.
        QTest::newRow("UTC midnight against local noon of that day")
            << utc(2025, 3, 1) << local(2025, 3, 1, 12) << true << false << false;
        // In Shanghai this instant is already 07:59 on 2 March, yet it has to stay before the
        // local 2 March.
        QTest::newRow("UTC late evening keeps its own day")
            << utc(2025, 3, 1, 23, 59) << local(2025, 3, 2, 0, 1) << false << true << false;
        QTest::newRow("later day") << utc(2025, 3, 2) << local(2025, 3, 1, 23) << false << false << true;
    }

    void calendarComparisons()
    {
        QFETCH(QDateTime, a);
        QFETCH(QDateTime, b);
        QFETCH(bool, same);
        QFETCH(bool, before);
        QFETCH(bool, after);
        QCOMPARE(OstrelLocalDate::isSameDate(a, b), same);
        QCOMPARE(OstrelLocalDate::isBefore(a, b), before);
        QCOMPARE(OstrelLocalDate::isAfter(a, b), after);
    }

    void todayReadsTheValueOwnFields()
    {
        QCOMPARE(OstrelLocalDate::today(local(2025, 3, 1, 23, 59)), QDate(2025, 3, 1));
        // Converting to local time first would give 2 March in Shanghai.
        QCOMPARE(OstrelLocalDate::today(utc(2025, 3, 1, 23, 59)), QDate(2025, 3, 1));
    }

    void instantsFallOnLocalDays()
    {
        // 20:00 UTC is 04:00 on 2 March in Shanghai and 15:00 on 1 March in New York, so the two
        // days below swap their answers between those zones.
        const QDateTime evening = utc(2025, 3, 1, 20);
        QCOMPARE(OstrelLocalDate::LocalDay(QDate(2025, 3, 2)).contains(evening), perZone(false, true, false));
        QCOMPARE(OstrelLocalDate::LocalDay(QDate(2025, 3, 1)).contains(evening), perZone(true, false, true));

        // 02:00 UTC on 2 March is still 21:00 on 1 March in New York, the only zone of the three
        // where the earlier day contains it.
        const QDateTime earlyMorning = utc(2025, 3, 2, 2);
        QCOMPARE(OstrelLocalDate::LocalDay(QDate(2025, 3, 1)).contains(earlyMorning),
                 perZone(false, false, true));

        // New York's 2025-03-09 has 23 hours: from 05:00 UTC that day to 04:00 UTC the next.
        const QDate shortDay(2025, 3, 9);
        // The four instants lie around the edges of New York's day: 04:59 UTC is 23:59 on 8 March
        // there. The start at 05:00 belongs to the day and the end at 04:00 does not.
        QCOMPARE(OstrelLocalDate::LocalDay(shortDay).contains(utc(2025, 3, 9, 4, 59)), perZone(true, true, false));
        QCOMPARE(OstrelLocalDate::LocalDay(shortDay).contains(utc(2025, 3, 9, 5)), perZone(true, true, true));
        QCOMPARE(OstrelLocalDate::LocalDay(shortDay).contains(utc(2025, 3, 10, 3, 59)), perZone(false, false, true));
        QCOMPARE(OstrelLocalDate::LocalDay(shortDay).contains(utc(2025, 3, 10, 4)), perZone(false, false, false));
    }

    // New York is five hours behind UTC in the first case, so 01:05 becomes 20:05 of the day
    // before. In the second it is four hours behind, as daylight time began at 07:00 UTC, and
    // 07:30 becomes 03:30.
    void timestamps()
    {
        QCOMPARE(formatOstrelTimestamp(utc(2025, 3, 4, 1, 5)),
                 perZone(QStringLiteral("2025/03/04 01:05"), QStringLiteral("2025/03/04 09:05"),
                         QStringLiteral("2025/03/03 20:05")));
        // Across the New York change to daylight time on 2025-03-09.
        QCOMPARE(formatOstrelTimestamp(utc(2025, 3, 9, 7, 30)),
                 perZone(QStringLiteral("2025/03/09 07:30"), QStringLiteral("2025/03/09 15:30"),
                         QStringLiteral("2025/03/09 03:30")));
        // A year below 1000 is not padded to four digits, while the other fields have two. The
        // value is local already, so one expectation serves all zones.
        QCOMPARE(formatOstrelTimestamp(QDateTime(QDate(987, 1, 2), QTime(3, 4), Qt::LocalTime)),
                 QStringLiteral("987/01/02 03:04"));
    }

    void dates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        // Monday and Sunday are the ends of Qt's week, numbered 1 to 7, where a shifted lookup of
        // the weekday name would show. Month and day are not padded.
        QTest::newRow("Monday") << QDate(2025, 3, 3) << QStringLiteral("2025年3月3日 · 周一");
        QTest::newRow("Sunday") << QDate(2025, 3, 9) << QStringLiteral("2025年3月9日 · 周日");
        QTest::newRow("two-digit month and day") << QDate(2025, 12, 24) << QStringLiteral("2025年12月24日 · 周三");
    }

    void dates()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(formatOstrelDate(date), expected);
    }

    void shortDates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no padding") << QDate(2026, 3, 5) << QStringLiteral("2026.3.5");
        QTest::newRow("two digits") << QDate(2025, 12, 24) << QStringLiteral("2025.12.24");
        // A default-built QDate is invalid and gives this fixed text instead of an empty string.
        QTest::newRow("missing") << QDate() << QStringLiteral("未设置");
    }

    void shortDates()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(formatOstrelShortDate(date), expected);
    }
};

CORVADI_TEST(DateFormattingTest)
#include "date_formatting_test.moc"
