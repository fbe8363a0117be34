/*
 * Builds the settings route, whose controller works on the shared settings, AI provider and
 * recording preference view models and the user session. Opening links and copying text are passed
 * in as callbacks, so the controller needs neither the plug-in registry nor the clipboard.
 */
#include "routes/settings_route.h"

#include "core/config/app_endpoints.h"
#include "core/platform/plugin_registry.h"
#include "core/platform/url_opener.h"
#include "core/router/route_entry.h"
#include "features/ai/provider/ai_provider_settings_view_model.h"
#include "features/auth/provider/user_session.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"
#include "features/settings/presentation/settings_page_controller.h"
#include "features/settings/provider/settings_view_model.h"
#include "routes/route_helpers.h"
#include "service_registry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>

#include <optional>

using namespace route_helpers;

RoutePage settingsRoute(ServiceRegistry& services, PluginRegistry& plugins)
{
    return {.source = qmlPage(QStringLiteral("features/settings/presentation/SettingsPage.qml")),
            .createController = [&services, registry = QPointer<PluginRegistry>(&plugins)](RouteEntry& entry) {
                // A query without this key gives an invalid QVariant, which becomes nullopt below;
                // a section of "theme" is passed on as that text.
                const QVariant section = entry.query().value(QStringLiteral("section"));
                // The registry is held through a QPointer because it may be destroyed before the
                // page is. With no registry or no opener the callback returns false, and the
                // caller learns that nothing was opened.
                auto openUrl = [registry](const QUrl& url) {
                    UrlOpener* opener = registry ? registry->urlOpener() : nullptr;
                    return opener && opener->openUrl(url);
                };
                auto copyText = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
                return std::make_unique<SettingsPageController>(
                    SettingsPageController::Services{
                        services.get<SettingsViewModel>(), services.get<AiProviderSettingsViewModel>(),
                        services.get<RecordingPreferencesViewModel>(), services.get<UserSession>(),
                        services.get<AppEndpoints>().env(), openUrl, copyText},
                    section.isValid() ? std::optional(section.toString()) : std::nullopt);
            }};
}
