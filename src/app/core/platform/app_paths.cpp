/*
 * Asks QStandardPaths for the writable locations and uses one directory for both lasting paths.
 */
#include "core/platform/app_paths.h"

#include <QStandardPaths>

AppPaths AppPaths::standard()
{
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return {appData, appData, QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
}
