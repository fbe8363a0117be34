/*
 * Supplies the about area with its database schema version and environment name, both as ready
 * text and fixed for the controller's lifetime.
 */
#include "features/settings/presentation/about_settings_section_controller.h"

#include "core/database/schema.h"

AboutSettingsSectionController::AboutSettingsSectionController(AppEnv env, QObject* parent)
    : QObject(parent), env_(env)
{
}

QString AboutSettingsSectionController::schemaVersion()
{
    return QString::number(schema::version);
}

QString AboutSettingsSectionController::environment() const
{
    switch (env_) {
    case AppEnv::production:
        return QStringLiteral("Production");
    case AppEnv::preview:
        return QStringLiteral("Preview");
    case AppEnv::unconfigured:
        return QStringLiteral("Unconfigured");
    }
    // Reached only by a value outside the three cases, which then reads as unconfigured.
    return QStringLiteral("Unconfigured");
}
