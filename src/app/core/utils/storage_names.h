#pragma once

#include <QLatin1String>
#include <QString>

#include <optional>

// Enumerations are stored as fixed strings. Each stored enumeration specialises StorageNames with
// its table of (value, string) pairs and the fallback that a local table's unknown string reads
// as:
//
//   template <> struct StorageNames<ThemePreference> {
//       static constexpr std::array names{std::pair{ThemePreference::system, "system"}, ...};
//       static constexpr ThemePreference fallback = ThemePreference::system;
//   };
template <typename Enum>
struct StorageNames;

template <typename Enum>
QString toStorage(Enum value)
{
    for (const auto& [candidate, name] : StorageNames<Enum>::names) {
        if (candidate == value) {
            return QLatin1String(name);
        }
    }
    Q_UNREACHABLE();
    return {};
}

// Strict reading: none for a string that names no value.
template <typename Enum>
std::optional<Enum> parseStorage(const QString& stored)
{
    for (const auto& [candidate, name] : StorageNames<Enum>::names) {
        if (stored == QLatin1String(name)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Tolerant reading: an unknown string gives the enumeration's fixed fallback.
template <typename Enum>
Enum fromStorage(const QString& stored)
{
    return parseStorage<Enum>(stored).value_or(StorageNames<Enum>::fallback);
}
