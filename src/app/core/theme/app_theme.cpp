/*
 * Assembles the two complete themes once each and picks between them by mode. Callers get
 * references that stay valid until the program's static objects are destroyed.
 */
#include "core/theme/app_theme.h"

const AppTheme& AppTheme::light()
{
    static const AppTheme theme{false, AppColorTokens::light(), AppShadows::light(), AppTypography::standard(),
                                QColor::fromRgbF(0, 0, 0, 0.32F)};
    return theme;
}

const AppTheme& AppTheme::dark()
{
    static const AppTheme theme{true, AppColorTokens::dark(), AppShadows::dark(), AppTypography::standard(),
                                QColor::fromRgbF(0, 0, 0, 0.32F)};
    return theme;
}

const AppTheme& appThemeFor(ThemeMode mode, bool systemIsDark)
{
    switch (mode) {
    case ThemeMode::light:
        return AppTheme::light();
    case ThemeMode::dark:
        return AppTheme::dark();
    // Leaves the switch for the line below, the one place where systemIsDark counts.
    case ThemeMode::system:
        break;
    }
    return systemIsDark ? AppTheme::dark() : AppTheme::light();
}
