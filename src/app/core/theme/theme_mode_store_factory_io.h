#pragma once

#include "core/theme/theme_mode_store.h"

#include <memory>

// The store for this process: in memory under the test runner (marked by the environment variable
// CORVADI_TEST_RUNNER), so tests never write the device file; the application support file
// otherwise.
std::unique_ptr<ThemeModeStore> createThemeModeStore(const QString& applicationSupportDirectory);
