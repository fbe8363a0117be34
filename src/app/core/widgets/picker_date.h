#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Clock;

// How editors meet the date picker, which speaks ISO texts ("2026-03-05").
namespace picker_date {

// The day the picker opens on: the chosen day, or today on the clock's calendar when none is chosen.
QString openingDay(const Clock& clock, const std::optional<QDate>& chosen);

// The picked day; none for a text that names no day.
std::optional<QDate> picked(const QString& isoDate);

} // namespace picker_date
