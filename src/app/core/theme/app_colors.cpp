/*
 * Defines the light and dark colour sets and the blend between them. Each set is built on its
 * first request and then shared by reference. A blend walks a table of member pointers, mixes each
 * token's four channels separately and returns a new set, leaving both sources untouched.
 */
#include "core/theme/app_colors.h"

#include <array>
#include <cmath>

namespace {

// fromRgba keeps the top byte as alpha, whereas QColor's QRgb constructor ignores it and makes the
// colour opaque.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// Rounds to the nearest step instead of truncating. From red 244 (light background) to 19 (dark)
// at t = 0.5, the sum is 131.5 and the result 132. With t between 0 and 1 the result stays between
// the two ends, so it is a valid channel value.
int blendChannel(int from, int to, double t)
{
    return int(std::lround(from + (to - from) * t));
}

QColor blend(const QColor& from, const QColor& to, double t)
{
    return QColor(blendChannel(from.red(), to.red(), t), blendChannel(from.green(), to.green(), t),
                  blendChannel(from.blue(), to.blue(), t), blendChannel(from.alpha(), to.alpha(), t));
}

// Every token, so lerp and tests can walk the set without naming each field twice.
constexpr std::array tokenFields{
    &AppColorTokens::background, &AppColorTokens::sidebar,       &AppColorTokens::surface,
    &AppColorTokens::elevatedSurface, &AppColorTokens::fill,     &AppColorTokens::border,
    &AppColorTokens::strongBorder, &AppColorTokens::textPrimary, &AppColorTokens::textSecondary,
    &AppColorTokens::textTertiary, &AppColorTokens::brand,       &AppColorTokens::onBrand,
    &AppColorTokens::brandSoft,  &AppColorTokens::data,          &AppColorTokens::dataSoft,
    &AppColorTokens::warning,    &AppColorTokens::warningSoft,   &AppColorTokens::error,
    &AppColorTokens::errorSoft,
};

} // namespace

const AppColorTokens& AppColorTokens::light()
{
    static const AppColorTokens tokens{
        .background = argb(0xFFF4F4F1),
        .sidebar = argb(0xFFE9E8E4),
        .surface = argb(0xFFFAFAF8),
        .elevatedSurface = argb(0xFFFFFFFF),
        .fill = argb(0xFFECECE8),
        .border = argb(0xFFDEDEDA),
        .strongBorder = argb(0xFFC7C7C2),
        .textPrimary = argb(0xFF171719),
        .textSecondary = argb(0xFF5F5F64),
        .textTertiary = argb(0xFF8D8D93),
        .brand = argb(0xFF12B85D),
        .onBrand = argb(0xFF07140B),
        .brandSoft = argb(0xFFE1F9E9),
        .data = argb(0xFF267C91),
        .dataSoft = argb(0xFFD9F0F4),
        .warning = argb(0xFFA96814),
        .warningSoft = argb(0xFFFFE8C7),
        .error = argb(0xFFC34A4A),
        .errorSoft = argb(0xFFFBE1DF),
    };
    return tokens;
}

const AppColorTokens& AppColorTokens::dark()
{
    static const AppColorTokens tokens{
        .background = argb(0xFF131213),
        .sidebar = argb(0xFF000000),
        .surface = argb(0xFF1E1C1E),
        .elevatedSurface = argb(0xFF242124),
        .fill = argb(0xFF1C1B1C),
        .border = argb(0xFF292729),
        .strongBorder = argb(0xFF3D3C3E),
        .textPrimary = argb(0xFFFFFEFF),
        .textSecondary = argb(0xFFA29FA2),
        .textTertiary = argb(0xFF716E72),
        .brand = argb(0xFF0CD973),
        .onBrand = argb(0xFF07140B),
        .brandSoft = argb(0xFF123321),
        .data = argb(0xFF66C4D5),
        .dataSoft = argb(0xFF173C43),
        .warning = argb(0xFFB88330),
        .warningSoft = argb(0xFF332513),
        .error = argb(0xFFF07D79),
        .errorSoft = argb(0xFF4A2726),
    };
    return tokens;
}

// A plain set can be passed as `other`, since it converts to the optional. The result is returned
// by value, so a caller may assign it over one of the sources.
AppColorTokens AppColorTokens::lerp(const std::optional<AppColorTokens>& other, double t) const
{
    if (!other) {
        return *this;
    }
    // Starts with invalid colours, and only the fields listed in tokenFields are filled in. A
    // token added to the struct must be added to that table too, or it stays invalid in each
    // blended set.
    AppColorTokens blended;
    for (const auto field : tokenFields) {
        blended.*field = blend(this->*field, (*other).*field, t);
    }
    return blended;
}
