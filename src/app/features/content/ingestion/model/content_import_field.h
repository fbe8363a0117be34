#pragma once

#include <QHashFunctions>

#include <array>

// The fields an import can bring into an existing content item. `summary` is the item's
// description. The declaration order is the order of every list of them.
enum class ContentImportField { title, subtitle, summary, hook, script, visualPlan, coverTitle, coverSubtitle, topics, notes };

inline constexpr std::array allContentImportFields{
    ContentImportField::title,      ContentImportField::subtitle,   ContentImportField::summary,
    ContentImportField::hook,       ContentImportField::script,     ContentImportField::visualPlan,
    ContentImportField::coverTitle, ContentImportField::coverSubtitle, ContentImportField::topics,
    ContentImportField::notes,
};

inline size_t qHash(ContentImportField field, size_t seed = 0) noexcept
{
    return qHash(static_cast<int>(field), seed);
}
