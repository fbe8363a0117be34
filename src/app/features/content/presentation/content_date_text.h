#pragma once

#include "core/utils/instant.h"

#include <QDate>
#include <QString>

#include <optional>

// The content pages' date text, "2025.3.7" without padding, or "未设置" for none. A calendar day
// shows its own fields; an instant shows its UTC day, because that is how a picked publish day is
// stored, so the same day shows in every time zone.
QString contentDateText(const std::optional<QDate>& day);
QString contentDateText(const std::optional<Instant>& instant);
