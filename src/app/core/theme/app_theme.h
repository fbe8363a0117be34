#pragma once

#include "core/theme/app_colors.h"
#include "core/theme/app_shadows.h"
#include "core/theme/app_typography.h"
#include "core/theme/theme_mode.h"

// One complete theme: its brightness, colour tokens, shadows and text scale. The component settings that
// Material themes carry (radii, paddings, outline widths) live in the app's QML components, which
// read only these values.
struct AppTheme {
    bool isDark = false;
    AppColorTokens colors;
    AppShadows shadows;
    AppTypography typography;

    static const AppTheme& light();
    static const AppTheme& dark();
};

// The theme shown for `mode`; the system mode follows the system's appearance.
const AppTheme& appThemeFor(ThemeMode mode, bool systemIsDark);
