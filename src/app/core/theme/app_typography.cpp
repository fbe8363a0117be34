/*
 * Builds the text scale once, passing each role's size, weight, spacing and line-height multiple
 * through one helper that turns them into a font and a pixel height.
 */
#include "core/theme/app_typography.h"

#include "core/theme/app_font.h"

#include <optional>

namespace {

AppTextStyle textStyle(int pixelSize, QFont::Weight weight, std::optional<qreal> letterSpacing,
                       qreal lineHeightFactor)
{
    AppTextStyle style;
    style.font.setFamilies(appFontFamilies());
    style.font.setPixelSize(pixelSize);
    style.font.setWeight(weight);
    // Without a value the font keeps its default spacing; a given value is in pixels, not a
    // percentage.
    if (letterSpacing) {
        style.font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    }
    // Size 36 with factor 1.16 gives 41.76 px; the fraction is kept.
    style.lineHeight = pixelSize * lineHeightFactor;
    return style;
}

} // namespace

QFont AppTextStyle::struckFont() const
{
    // Works on a copy, so the role's own font stays unstruck.
    QFont struck = font;
    struck.setStrikeOut(true);
    return struck;
}

const AppTypography& AppTypography::standard()
{
    static const AppTypography typography{
        .displaySmall = textStyle(36, QFont::Bold, -1.1, 1.16),
        .headlineMedium = textStyle(28, QFont::Bold, -0.6, 1.2),
        .titleLarge = textStyle(20, QFont::DemiBold, -0.2, 1.3),
        .titleMedium = textStyle(16, QFont::DemiBold, std::nullopt, 1.4),
        .bodyLarge = textStyle(16, QFont::Normal, std::nullopt, 1.55),
        .bodyMedium = textStyle(14, QFont::Normal, std::nullopt, 1.5),
        .labelLarge = textStyle(14, QFont::DemiBold, 0.1, 1.3),
        .labelMedium = textStyle(12, QFont::DemiBold, 0.3, 1.3),
    };
    return typography;
}
