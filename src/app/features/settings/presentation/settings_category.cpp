/*
 * Keeps the texts, icon and query value of each settings area in one constant table. The lookups
 * by area index it directly, while a query value is searched for row by row.
 */
#include "features/settings/presentation/settings_category.h"

#include <array>

namespace {

struct CategoryTexts {
    // Repeats the row's own position, so a search by query value can return the area without
    // counting.
    SettingsCategory category;
    const char* queryValue;
    const char16_t* label;
    const char16_t* description;
    const char* icon;
};

// Rows must stand in enum order, because textsOf uses the enum's number as the index: ai is 3 and
// finds the fourth row.
constexpr std::array<CategoryTexts, settings_category::count> categories{{
    {SettingsCategory::general, nullptr, u"常规", u"General", "tune"},
    {SettingsCategory::content, "content", u"内容设置", u"Content Defaults", "article"},
    {SettingsCategory::recording, "recording", u"录制与提词器", u"Recording / Teleprompter", "videocam"},
    {SettingsCategory::ai, "ai", u"AI 服务", u"AI Providers", "smart_toy"},
    {SettingsCategory::integrations, "integrations", u"集成", u"Integrations", "hub"},
    {SettingsCategory::privacy, "privacy", u"隐私与安全", u"Privacy & Security", "lock"},
    {SettingsCategory::dataBackup, "data-backup", u"数据与备份", u"Data & Backup", "backup"},
    {SettingsCategory::about, "about", u"关于", u"About", "info"},
}};

const CategoryTexts& textsOf(SettingsCategory category)
{
    return categories.at(size_t(category));
}

} // namespace

namespace settings_category {

SettingsCategory forQueryValue(const std::optional<QString>& value)
{
    if (value) {
        for (const CategoryTexts& texts : categories) {
            // The general row has a null query value and is skipped; "general" therefore matches
            // nothing and reaches the fallback, which gives the same area.
            if (texts.queryValue && *value == QLatin1String(texts.queryValue)) {
                return texts.category;
            }
        }
    }
    return SettingsCategory::general;
}

QString label(SettingsCategory category)
{
    return QString::fromUtf16(textsOf(category).label);
}

QString description(SettingsCategory category)
{
    return QString::fromUtf16(textsOf(category).description);
}

QString icon(SettingsCategory category)
{
    return QString::fromLatin1(textsOf(category).icon);
}

} // namespace settings_category
