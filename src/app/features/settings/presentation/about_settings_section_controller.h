#pragma once

#include "core/config/app_endpoints.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The about area's values: the installed version and build, the local database's schema version,
// the platform and the build's environment.
class AboutSettingsSectionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings page makes its sections' controllers.")
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString buildNumber READ buildNumber CONSTANT)
    Q_PROPERTY(QString schemaVersion READ schemaVersion CONSTANT)
    Q_PROPERTY(QString platform READ platform CONSTANT)
    Q_PROPERTY(QString environment READ environment CONSTANT)

public:
    explicit AboutSettingsSectionController(AppEnv env, QObject* parent = nullptr);

    static QString appVersion() { return QStringLiteral("0.1.2"); }
    static QString buildNumber() { return QStringLiteral("4"); }
    static QString schemaVersion();
    static QString platform() { return QStringLiteral("macOS"); }
    // "Production", "Preview" or "Unconfigured".
    QString environment() const;

private:
    AppEnv env_;
};
