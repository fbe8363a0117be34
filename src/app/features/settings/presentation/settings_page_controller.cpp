/*
 * Builds the section controllers from the shared services, tracks which area is shown and passes
 * load state and retries through to the settings view model. Only the selection is kept here;
 * loading and error state are read from the view model, whose changed signal is forwarded.
 */
#include "features/settings/presentation/settings_page_controller.h"

#include "core/utils/detached_task.h"
#include "features/ai/provider/ai_provider_settings_view_model.h"
#include "features/settings/provider/settings_view_model.h"

#include <QVariantMap>

SettingsPageController::SettingsPageController(Services services, const std::optional<QString>& section,
                                               QObject* parent)
    : PageController(parent),
      services_(services),
      selected_(settings_category::forQueryValue(section)),
      generalSection_(services.settings, services.session),
      contentSection_(services.settings),
      aiSection_(services.aiProviders),
      mcpSection_(services.env, services.openUrl, services.copyText),
      privacySection_(services.aiProviders),
      aboutSection_(services.env)
{
    connect(&services_.settings, &SettingsViewModel::changed, this, &SettingsPageController::changed);
}

QVariantList SettingsPageController::categories()
{
    QVariantList entries;
    for (int index = 0; index < settings_category::count; ++index) {
        const auto category = SettingsCategory(index);
        entries.append(QVariantMap{{QStringLiteral("label"), settings_category::label(category)},
                                   {QStringLiteral("description"), settings_category::description(category)},
                                   {QStringLiteral("icon"), settings_category::icon(category)}});
    }
    return entries;
}

bool SettingsPageController::isFirstLoad() const
{
    // Both tests are needed: a reload with settings already present keeps the page visible instead
    // of falling back to bare progress.
    return services_.settings.isLoading() && !services_.settings.settings();
}

bool SettingsPageController::hasError() const
{
    return services_.settings.hasError();
}

void SettingsPageController::select(int category)
{
    // With eight areas, 0 to 7 are accepted, while -1 and 8 are ignored. Picking the area already
    // shown emits nothing.
    if (category < 0 || category >= settings_category::count || category == int(selected_)) {
        return;
    }
    selected_ = SettingsCategory(category);
    emit changed();
}

void SettingsPageController::retry()
{
    startDetached(services_.settings.refresh());
}

QCoro::Task<> SettingsPageController::reloadLocal()
{
    // The two reloads run one after the other. A failed settings load is kept as the view model's
    // error and not thrown, so the providers are still reloaded.
    co_await services_.settings.refresh();
    co_await services_.aiProviders.refresh();
}
