/*
 * Builds each brightness's shadow pair once; colours are ARGB, so 0x14 in front means alpha 20 of
 * 255, about 8%.
 */
#include "core/theme/app_shadows.h"

const AppShadows& AppShadows::light()
{
    static const AppShadows shadows{
        .card = {QColor::fromRgba(0x140D2118), 6, 18},
        .raised = {QColor::fromRgba(0x1F0D2118), 12, 32},
    };
    return shadows;
}

const AppShadows& AppShadows::dark()
{
    static const AppShadows shadows{
        .card = {QColor::fromRgba(0x52000000), 8, 20},
        .raised = {QColor::fromRgba(0x52000000), 8, 20},
    };
    return shadows;
}
