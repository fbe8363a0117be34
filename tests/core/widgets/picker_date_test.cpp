/*
 * Checks both directions between a date picker's text and a QDate: the day a picker opens on,
 * given as ISO text, and the day a picked text names, if any. The current day comes from a
 * FakeClock, so the results do not depend on when the tests run.
 */
#include "core/widgets/picker_date.h"
#include "support/fake_clock.h"
#include "support/test_runner.h"

#include <QTest>

#include <optional>

class PickerDateTest : public QObject {
    Q_OBJECT

private slots:
    void pickerOpensOnTheChosenDayOrTheClocksToday_data()
    {
        QTest::addColumn<std::optional<QDate>>("chosen");
        QTest::addColumn<QString>("opening");
        QTest::newRow("chosen") << std::optional(QDate(2026, 12, 31)) << "2026-12-31";
        QTest::newRow("none: today on the clock") << std::optional<QDate>() << "2026-03-05";
    }

    void pickerOpensOnTheChosenDayOrTheClocksToday()
    {
        QFETCH(std::optional<QDate>, chosen);
        QFETCH(QString, opening);
        // Noon UTC falls on the same calendar day in every zone the tests run in.
        const FakeClock clock(instant::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC)));
        QCOMPARE(picker_date::openingDay(clock, chosen), opening);
    }

    void pickedTextsNameADayOrNone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QDate>>("day");
        QTest::newRow("a day") << "2026-03-05" << std::optional(QDate(2026, 3, 5));
        QTest::newRow("empty") << "" << std::optional<QDate>();
        // Well formed, but February 2026 has 28 days: the text must give no day and not roll over
        // into March.
        QTest::newRow("no such day") << "2026-02-30" << std::optional<QDate>();
        QTest::newRow("not a date") << "tomorrow" << std::optional<QDate>();
    }

    void pickedTextsNameADayOrNone()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QDate>, day);
        QCOMPARE(picker_date::picked(text), day);
    }
};

CORVADI_TEST(PickerDateTest)
#include "picker_date_test.moc"
