/*
 * Keeps the panel's geometry as one value in an INI settings file; the two constructors differ
 * only in which file they open, and reads and writes share one key.
 */
#include "host/panel_geometry_store.h"

#include <QCoreApplication>
#include <QSettings>

// The organization domain and application name pick the file, so both must be set before this
// runs.
SettingsPanelGeometryStore::SettingsPanelGeometryStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QCoreApplication::organizationDomain(),
                                            QCoreApplication::applicationName()))
{
}

SettingsPanelGeometryStore::SettingsPanelGeometryStore(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

SettingsPanelGeometryStore::~SettingsPanelGeometryStore() = default;

QVariant SettingsPanelGeometryStore::read() const
{
    return settings_->value(key);
}

void SettingsPanelGeometryStore::write(const QVariantMap& geometry)
{
    settings_->setValue(key, geometry);
}
