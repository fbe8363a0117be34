/*
 * Replaces only the family list of the platform's default font, so its size, weight and other
 * attributes stay as they were.
 */
#include "core/theme/app_font.h"

#include <QGuiApplication>

QStringList appFontFamilies()
{
    return {QStringLiteral("PingFang SC"), QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Noto Sans SC"), QStringLiteral("Source Han Sans SC")};
}

QFont appFont()
{
    QFont font = QGuiApplication::font();
    font.setFamilies(appFontFamilies());
    return font;
}
