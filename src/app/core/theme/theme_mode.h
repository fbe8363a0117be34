#pragma once

#include "core/theme/theme_preference.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The appearance the app follows: the system's, or always light or dark.
namespace ThemeModes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ThemeMode)

enum class ThemeMode { system, light, dark };
Q_ENUM_NS(ThemeMode)

} // namespace ThemeModes

using ThemeModes::ThemeMode;

// Mode and preference correspond value by value.
ThemeMode themeModeOf(ThemePreference preference);
ThemePreference preferenceOf(ThemeMode mode);
