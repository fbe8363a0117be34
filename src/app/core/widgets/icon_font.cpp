/*
 * Registers the icon font bundled in the app's resources on the first call and keeps the resulting
 * family name for the whole process.
 */
#include "core/widgets/icon_font.h"

#include <QFontDatabase>

IconFont::IconFont(QObject* parent) : QObject(parent) {}

QString IconFont::registeredFamily()
{
    static const QString registered = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A failed registration yields no families, so the fixed name stands in.
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.constFirst();
    }();
    return registered;
}
