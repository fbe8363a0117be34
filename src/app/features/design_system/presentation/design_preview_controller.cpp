/*
 * Passes the theme mode between the page and the theme controller without keeping a copy: reads go
 * straight through, and modeChanged is relayed as changed so that the page reads again.
 */
#include "features/design_system/presentation/design_preview_controller.h"

#include "core/theme/theme_controller.h"
#include "core/view_model/choice.h"

DesignPreviewController::DesignPreviewController(ThemeController& theme, QObject* parent)
    : PageController(parent), theme_(theme)
{
    connect(&theme_, &ThemeController::modeChanged, this, &DesignPreviewController::changed);
}

QVariantList DesignPreviewController::modeChoices() const
{
    // Each value is the same integer cast that mode() returns, so the page can match the two.
    return choiceList({
        {int(ThemeMode::system), QStringLiteral("系统"), QStringLiteral("system"), QStringLiteral("brightness_auto")},
        {int(ThemeMode::light), QStringLiteral("亮色"), QStringLiteral("light"), QStringLiteral("light_mode")},
        {int(ThemeMode::dark), QStringLiteral("暗色"), QStringLiteral("dark"), QStringLiteral("dark_mode")},
    });
}

int DesignPreviewController::mode() const
{
    return int(theme_.mode());
}

void DesignPreviewController::chooseMode(int value)
{
    // The number is matched against the known modes instead of being cast, so select receives only
    // one of these three.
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
