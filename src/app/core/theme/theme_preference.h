#pragma once

#include "core/utils/storage_names.h"

#include <array>
#include <utility>

// A user's appearance choice, stored by name; an unknown stored name reads as system.
enum class ThemePreference { system, light, dark };

template <>
struct StorageNames<ThemePreference> {
    static constexpr std::array names{
        std::pair{ThemePreference::system, "system"},
        std::pair{ThemePreference::light, "light"},
        std::pair{ThemePreference::dark, "dark"},
    };
    static constexpr ThemePreference fallback = ThemePreference::system;
};
