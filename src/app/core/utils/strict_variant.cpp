/*
 * Checks the stored type id before converting, so QVariant's conversions run only on values that
 * already have an accepted type.
 */
#include "core/utils/strict_variant.h"

#include <cmath>

namespace strict_variant {

std::optional<double> finiteNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double: {
        // Integers beyond 2^53 can be rounded here: 9007199254740993 becomes 9007199254740992.
        const double number = value.toDouble();
        return std::isfinite(number) ? std::optional(number) : std::nullopt;
    }
    // Bool has a type id of its own and ends here, so true is not read as 1.
    default:
        return std::nullopt;
    }
}

std::optional<bool> boolean(const QVariant& value)
{
    return value.typeId() == QMetaType::Bool ? std::optional(value.toBool()) : std::nullopt;
}

std::optional<QString> string(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt;
}

} // namespace strict_variant
