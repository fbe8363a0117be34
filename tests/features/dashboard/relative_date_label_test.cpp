/*
 * Checks the label a date gets when seen from a given day: the next day and the one after it get a
 * word, and the other dates tested, that day itself and the past included, get month and day.
 */
#include "features/dashboard/presentation/relative_date_label.h"
#include "support/test_runner.h"

#include <QTest>

class RelativeDateLabelTest : public QObject {
    Q_OBJECT

private slots:
    // Calendar days: the nights when clocks change (New York 8 March and 1 November 2026, Berlin
    // 29 March and 25 October) are 23 and 25 hours long, and change nothing here.
    void labelsCountCalendarDays_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("label");
        QTest::newRow("tomorrow") << QDate(2026, 3, 10) << QDate(2026, 3, 11) << "明天";
        QTest::newRow("the day after tomorrow") << QDate(2026, 3, 10) << QDate(2026, 3, 12) << "后天";
        // Three days is one past the last distance with a word.
        QTest::newRow("three days ahead") << QDate(2026, 3, 11) << QDate(2026, 3, 14) << "3月14日";
        QTest::newRow("today") << QDate(2026, 3, 10) << QDate(2026, 3, 10) << "3月10日";
        QTest::newRow("yesterday") << QDate(2026, 3, 10) << QDate(2026, 3, 9) << "3月9日";
        // Two days apart although day, month and year all differ, so the parts cannot be
        // subtracted one by one.
        QTest::newRow("across the year end") << QDate(2026, 12, 30) << QDate(2027, 1, 1) << "后天";
        // Midnight to midnight this is 24 + 23 = 47 hours in New York. Whole 24-hour steps would
        // give 1 and the wrong word.
        QTest::newRow("over New York's spring forward") << QDate(2026, 3, 7) << QDate(2026, 3, 9) << "后天";
        QTest::newRow("over Berlin's spring forward") << QDate(2026, 3, 28) << QDate(2026, 3, 30) << "后天";
        QTest::newRow("over Berlin's fall back") << QDate(2026, 10, 24) << QDate(2026, 10, 26) << "后天";
        QTest::newRow("over New York's fall back") << QDate(2026, 10, 31) << QDate(2026, 11, 1) << "明天";
        QTest::newRow("three days over New York's fall back") << QDate(2026, 10, 31) << QDate(2026, 11, 3) << "11月3日";
    }

    void labelsCountCalendarDays()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, date);
        QFETCH(QString, label);
        // The date comes before today, the reverse of the columns.
        QCOMPARE(relativeDateLabel(date, today), label);
    }
};

CORVADI_TEST(RelativeDateLabelTest)
#include "relative_date_label_test.moc"
