/*
 * Translates between the stored preference and the mode QML sees, in both directions.
 */
#include "core/theme/theme_mode.h"

ThemeMode themeModeOf(ThemePreference preference)
{
    // There is no default case, so compilers can warn when a new enumerator is left unhandled.
    switch (preference) {
    case ThemePreference::system:
        return ThemeMode::system;
    case ThemePreference::light:
        return ThemeMode::light;
    case ThemePreference::dark:
        return ThemeMode::dark;
    }
    // Reaching this with a value outside the enumeration is undefined behaviour in release builds.
    Q_UNREACHABLE();
    return ThemeMode::system;
}

ThemePreference preferenceOf(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::system:
        return ThemePreference::system;
    case ThemeMode::light:
        return ThemePreference::light;
    case ThemeMode::dark:
        return ThemePreference::dark;
    }
    Q_UNREACHABLE();
    return ThemePreference::system;
}
