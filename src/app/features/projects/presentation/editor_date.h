#pragma once

#include "core/utils/ostrel_local_date.h"

#include <QDate>
#include <QString>

#include <optional>

// How the planning editors meet the date picker, which speaks ISO texts: it opens on the chosen day,
// or on today when none is chosen, and hands back the picked day.
inline QString pickerDate(const std::optional<QDate>& chosen)
{
    return chosen.value_or(OstrelLocalDate::today()).toString(Qt::ISODate);
}

// None for a text that names no day.
inline std::optional<QDate> pickedDate(const QString& isoDate)
{
    const QDate date = QDate::fromString(isoDate, Qt::ISODate);
    return date.isValid() ? std::optional(date) : std::nullopt;
}
