/*
 * Keeps a selected day within an allowed range and derives from it the month and the day cells a
 * calendar page shows. Setting a bound or a date and moving the selection all go through `select`,
 * which clamps the day and shows its month. Paging goes through `showMonth` and leaves the
 * selection alone.
 */
#include "core/widgets/month_calendar.h"

#include "core/utils/ostrel_date_formatter.h"

#include <QVariantMap>

#include <algorithm>

namespace {

QDate firstOfMonth(QDate date)
{
    return {date.year(), date.month(), 1};
}

// Six whole weeks: a 31-day month that starts on a Sunday needs 6 + 31 = 37 cells, more than five
// weeks hold.
constexpr int shownDays = 42;

} // namespace

void MonthCalendar::setMinimumDate(const QString& date)
{
    const QDate parsed = QDate::fromString(date, Qt::ISODate);
    if (parsed.isValid() && parsed != minimum_) {
        minimum_ = parsed;
        // Selecting the same day again pulls it into the new range; it also brings the shown month
        // back to the selection.
        select(selected_);
    }
}

void MonthCalendar::setMaximumDate(const QString& date)
{
    const QDate parsed = QDate::fromString(date, Qt::ISODate);
    if (parsed.isValid() && parsed != maximum_) {
        maximum_ = parsed;
        select(selected_);
    }
}

void MonthCalendar::setSelectedDate(const QString& date)
{
    const QDate parsed = QDate::fromString(date, Qt::ISODate);
    if (parsed.isValid()) {
        select(parsed);
    }
}

QString MonthCalendar::monthTitle() const
{
    return formatOstrelMonth(shownMonth_);
}

QVariantList MonthCalendar::cells() const
{
    // `dayOfWeek` runs from 1 for Monday to 7 for Sunday: 1 January 2026 is a Thursday (4), so the
    // grid starts 3 days earlier, on 29 December 2025.
    const QDate start = shownMonth_.addDays(1 - shownMonth_.dayOfWeek());
    QVariantList cells;
    cells.reserve(shownDays);
    for (int offset = 0; offset < shownDays; ++offset) {
        const QDate day = start.addDays(offset);
        cells.append(QVariantMap{
            {QStringLiteral("day"), day.day()},
            {QStringLiteral("date"), day.toString(Qt::ISODate)},
            {QStringLiteral("inMonth"), day.month() == shownMonth_.month()},
            {QStringLiteral("selectable"), day >= minimum_ && day <= maximum_},
            {QStringLiteral("selected"), day == selected_},
        });
    }
    return cells;
}

void MonthCalendar::showPreviousMonth()
{
    if (canShowPreviousMonth()) {
        showMonth(shownMonth_.addMonths(-1));
    }
}

void MonthCalendar::showNextMonth()
{
    if (canShowNextMonth()) {
        showMonth(shownMonth_.addMonths(1));
    }
}

void MonthCalendar::moveSelection(int days)
{
    select(selected_.addDays(days));
}

void MonthCalendar::select(QDate date)
{
    selected_ = clamped(date);
    shownMonth_ = firstOfMonth(selected_);
    emit changed();
}

void MonthCalendar::showMonth(QDate month)
{
    shownMonth_ = month;
    emit changed();
}

QDate MonthCalendar::clamped(QDate date) const
{
    // `std::clamp` needs ordered bounds. While the maximum lies before the minimum, as it may
    // between two setter calls, the minimum serves as both.
    return std::clamp(date, minimum_, std::max(minimum_, maximum_));
}
