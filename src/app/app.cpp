#include "app.h"

#include "core/config/app_endpoints.h"
#include "core/database/app_database.h"
#include "core/theme/active_theme.h"
#include "core/theme/app_theme.h"
#include "core/theme/system_appearance.h"
#include "core/theme/theme_controller.h"
#include "core/theme/theme_mode_store_factory_io.h"
#include "features/projects/service/drift_project_progress_service.h"

#include <QQmlEngine>

namespace {

// Stands in for the settings view model until user settings exist: nobody's settings are ever
// loaded, so the theme follows the device's last choice.
class SignedOutThemeSettings final : public ThemeSettingsSource {
public:
    bool canUpdate() const override { return false; }
    ThemePreference themePreference() const override { return ThemePreference::system; }
    QCoro::Task<> updateThemeMode(ThemePreference) override { co_return; }
};

} // namespace

AppBootstrap::AppBootstrap(QQmlEngine& engine, AppEnvironment environment)
    : EngineBootstrap(engine, environment.clock)
    , environment_(std::move(environment))
    , systemAppearance_(std::make_unique<SystemAppearance>())
{
    declareServices();
}

AppBootstrap::~AppBootstrap() = default;

AppBootstrap& AppBootstrap::of(QQmlEngine* engine)
{
    auto* bootstrap = qobject_cast<AppBootstrap*>(&EngineBootstrap::of(engine));
    if (!bootstrap) {
        qFatal("Only the main window's engine holds the application's objects.");
    }
    return *bootstrap;
}

void AppBootstrap::declareServices()
{
    // Opening starts in the background at creation; the first statements wait for it.
    services_.declare<AppDatabase>(
        [this](ServiceRegistry&) { return AppDatabase::openDefault(environment_.paths); },
        [](AppDatabase& database) { database.close(); });
    services_.declare<AppEndpoints>(
        [this](ServiceRegistry&) { return std::make_unique<AppEndpoints>(environment_.endpoints); });
    // Stateless: it runs inside the database jobs of its callers, on their connection.
    services_.declare<ProjectProgressService>(
        [](ServiceRegistry&) { return std::make_unique<DriftProjectProgressService>(); });
    services_.declare<ThemeSettingsSource>(
        [](ServiceRegistry&) { return std::make_unique<SignedOutThemeSettings>(); });
    services_.declare<ThemeController>([this](ServiceRegistry& services) {
        return std::make_unique<ThemeController>(services.get<ThemeSettingsSource>(),
                                                 createThemeModeStore(environment_.paths.applicationSupport));
    });
}

const AppTheme& AppBootstrap::initialTheme()
{
    return appThemeFor(services_.get<ThemeController>().mode(), systemAppearance_->isDark());
}

void AppBootstrap::followTheme(ActiveTheme& theme)
{
    auto& controller = services_.get<ThemeController>();
    const auto update = [&theme, &controller, this] {
        theme.show(appThemeFor(controller.mode(), systemAppearance_->isDark()));
    };
    connect(&controller, &ThemeController::modeChanged, &theme, update);
    connect(systemAppearance_.get(), &SystemAppearance::changed, &theme, update);
}
