#include "features/sync/service/sync_feed.h"

#include "core/utils/json_fields.h"
#include "features/sync/service/sync_kinds.h"

#include <algorithm>

namespace {

std::optional<QString> nonEmptyString(const Json& object, std::string_view key)
{
    std::optional<QString> text = json::stringAt(object, key);
    if (text && text->isEmpty()) {
        return std::nullopt;
    }
    return text;
}

} // namespace

SyncChange SyncChange::fromJson(const Json& item)
{
    const auto deleted = item.find("deleted");
    return SyncChange{
        .resourceType = json::stringAt(item, "resourceType").value_or(QString()),
        .resource = item.contains("resource") ? item.at("resource") : Json(),
        .deleted = deleted != item.end() && deleted->is_boolean() && deleted->get<bool>(),
        .cursor = nonEmptyString(item, "cursor"),
    };
}

std::optional<QString> SyncChange::resourceId() const
{
    return json::stringAt(resource, "id");
}

QString SyncChange::key() const
{
    return resourceType + QLatin1Char(':') + resourceId().value_or(QString());
}

SyncFeedPage SyncFeedPage::fromJson(const Json& body)
{
    SyncFeedPage page;
    for (const Json& item : json::objectElements(body.is_object() ? body.value("items", Json()) : Json())) {
        page.items.push_back(SyncChange::fromJson(item));
    }
    page.nextCursor = nonEmptyString(body, "nextCursor");
    return page;
}

std::optional<QString> SyncFeedPage::lastItemCursor() const
{
    return items.empty() ? std::nullopt : items.back().cursor;
}

void sortForPull(std::vector<SyncChange>& changes, const SyncKinds& kinds)
{
    const auto writesFirst = [&kinds](const SyncChange& change) {
        return std::pair{change.deleted, kinds.rank(SyncKindKey(change.resourceType), change.deleted)};
    };
    std::stable_sort(changes.begin(), changes.end(),
                     [&](const SyncChange& a, const SyncChange& b) { return writesFirst(a) < writesFirst(b); });
}
