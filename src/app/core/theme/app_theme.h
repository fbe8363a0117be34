#pragma once

#include "core/theme/app_colors.h"
#include "core/theme/app_shadows.h"
#include "core/theme/app_typography.h"
#include "core/theme/theme_mode.h"

#include <QColor>

// One complete theme: its brightness, colour tokens, shadows, text scale and the scrim that dims the
// page under a modal dialog or drawer. Spacing steps and radii are the same in both themes
// (AppSpacing, AppRadii).
struct AppTheme {
    bool isDark = false;
    AppColorTokens colors;
    AppShadows shadows;
    AppTypography typography;
    QColor scrim;

    static const AppTheme& light();
    static const AppTheme& dark();
};

// The theme shown for `mode`; the system mode follows the system's appearance.
const AppTheme& appThemeFor(ThemeMode mode, bool systemIsDark);
