/*
 * Turns a feed answer into changes and orders them for applying. Malformed input yields empty or
 * missing values instead of an error, so one bad entry does not cost the rest of its page. JSON is
 * moved, not copied, from the body into the changes.
 */
#include "features/sync/service/sync_feed.h"

#include "features/sync/service/sync_kinds.h"

#include <algorithm>
#include <utility>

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

SyncChange SyncChange::fromJson(Json item)
{
    const auto deleted = item.find("deleted");
    SyncChange change{
        .resourceType = json::stringAt(item, "resourceType").value_or(QString()),
        .resource = Json(),
        .deleted = deleted != item.end() && deleted->is_boolean() && deleted->get<bool>(),
        .cursor = nonEmptyString(item, "cursor"),
    };
    // Moved out last, once the other fields have been read from the item.
    if (const auto resource = item.find("resource"); resource != item.end()) {
        change.resource = std::move(*resource);
    }
    return change;
}

std::optional<QString> SyncChange::resourceId() const
{
    return json::stringAt(resource, "id");
}

QString SyncChange::key() const
{
    return resourceType + QLatin1Char(':') + resourceId().value_or(QString());
}

SyncFeedPage SyncFeedPage::fromJson(Json body)
{
    SyncFeedPage page;
    page.nextCursor = nonEmptyString(body, "nextCursor");
    // A body that is no object takes the end iterator, so it gives an empty page just as missing
    // "items" does.
    const auto items = body.is_object() ? body.find("items") : body.end();
    if (items == body.end() || !items->is_array()) {
        return page;
    }
    page.items.reserve(items->size());
    for (Json& item : *items) {
        if (item.is_object()) {
            page.items.push_back(SyncChange::fromJson(std::move(item)));
        }
    }
    return page;
}

std::optional<QString> SyncFeedPage::lastItemCursor() const
{
    // Looks at the final kept item only: when that one has no cursor, an earlier item's is not
    // used instead.
    return items.empty() ? std::nullopt : items.back().cursor;
}

void sortForPull(std::vector<SyncChange>& changes, const SyncKinds& kinds)
{
    // Pairs compare the deletion flag first, then the rank: a write of rank 2 gives {false, 2} and
    // goes before a delete of rank 0, {true, 0}.
    const auto writesFirst = [&kinds](const SyncChange& change) {
        return std::pair{change.deleted, kinds.rank(SyncKindKey(change.resourceType), change.deleted)};
    };
    std::stable_sort(changes.begin(), changes.end(),
                     [&](const SyncChange& a, const SyncChange& b) { return writesFirst(a) < writesFirst(b); });
}
