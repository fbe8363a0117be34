/*
 * Chooses the store by the variable's mere presence, so one set to an empty value also selects
 * memory.
 */
#include "core/theme/theme_mode_store_factory_io.h"

#include <QtGlobal>

std::unique_ptr<ThemeModeStore> createThemeModeStore(const QString& applicationSupportDirectory)
{
    if (qEnvironmentVariableIsSet("CORVADI_TEST_RUNNER")) {
        return std::make_unique<MemoryThemeModeStore>();
    }
    return std::make_unique<ApplicationSupportThemeModeStore>(applicationSupportDirectory);
}
