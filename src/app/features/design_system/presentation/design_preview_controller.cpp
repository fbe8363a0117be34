#include "features/design_system/presentation/design_preview_controller.h"

#include "core/theme/theme_controller.h"

#include <QVariantMap>

DesignPreviewController::DesignPreviewController(ThemeController& theme, QObject* parent)
    : PageController(parent), theme_(theme)
{
    connect(&theme_, &ThemeController::modeChanged, this, &DesignPreviewController::changed);
}

QVariantList DesignPreviewController::modeChoices() const
{
    const auto choice = [](const char* key, const char* label, const char* icon, ThemeMode mode) {
        return QVariantMap{{QStringLiteral("key"), QString::fromUtf8(key)},
                           {QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("icon"), QString::fromUtf8(icon)},
                           {QStringLiteral("value"), int(mode)}};
    };
    return {choice("system", "系统", "brightness_auto", ThemeMode::system),
            choice("light", "亮色", "light_mode", ThemeMode::light),
            choice("dark", "暗色", "dark_mode", ThemeMode::dark)};
}

int DesignPreviewController::mode() const
{
    return int(theme_.mode());
}

void DesignPreviewController::chooseMode(int value)
{
    for (const ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
        if (int(mode) == value) {
            theme_.select(mode);
        }
    }
}

void DesignPreviewController::toggle(bool showingDark)
{
    theme_.toggle(showingDark);
}
