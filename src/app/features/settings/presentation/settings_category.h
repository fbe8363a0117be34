#pragma once

#include <QString>

#include <optional>

// The areas of the settings page, in the order of its navigation list and drop-down.
enum class SettingsCategory { general, content, recording, ai, integrations, privacy, dataBackup, about };

namespace settings_category {

inline constexpr int count = 8;

// The area a "section" query value opens: compared exactly, case included; anything else, and no
// value, opens the general area.
SettingsCategory forQueryValue(const std::optional<QString>& value);
// The first line of an area's entry.
QString label(SettingsCategory category);
// The second line.
QString description(SettingsCategory category);
// Its Material icon.
QString icon(SettingsCategory category);

} // namespace settings_category
