#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Reads values that arrived from outside (a channel's arguments, a stored settings map) by their
// exact type: a string that holds digits is not a number and the string "true" is not a boolean,
// so nothing is ever coerced the way QVariant::toDouble() or toBool() would.
namespace strict_variant {

// The value when it holds an integer or a floating-point number that is finite; none for anything
// else (a boolean, a string, NaN, an infinity, null).
std::optional<double> finiteNumber(const QVariant& value);
// The value when it holds a boolean.
std::optional<bool> boolean(const QVariant& value);
// The value when it holds a string.
std::optional<QString> string(const QVariant& value);

} // namespace strict_variant
