/*
 * Reads the title and summary out of a JSON snapshot and puts a label before each.
 */
#include "features/inbox/presentation/inbox_conflict_copy.h"

#include "core/utils/json.h"

#include <string>
#include <string_view>

namespace {

// Uses find, so a missing key is no error: {"title":"A","summary":3} gives "A" and "3".
QString valueText(const Json& object, std::string_view key)
{
    const auto found = object.find(std::string(key));
    if (found == object.end() || found->is_null()) {
        return QStringLiteral("—");
    }
    return found->is_string() ? json::toQString(found->get<std::string>()) : QString::fromUtf8(json::serialize(*found));
}

} // namespace

std::optional<InboxConflictCopy> InboxConflictCopy::of(const std::optional<QString>& snapshot)
{
    if (!snapshot) {
        return std::nullopt;
    }
    Json copy;
    try {
        copy = json::parse(*snapshot);
    } catch (const JsonFormatError&) {
        return std::nullopt;
    }
    // Text such as [1] parses but has no keys to look up, so it counts as no copy.
    if (!copy.is_object()) {
        return std::nullopt;
    }
    return InboxConflictCopy{QStringLiteral("远端标题：") + valueText(copy, "title"),
                             QStringLiteral("远端摘要：") + valueText(copy, "summary")};
}
