#include "features/sync/service/sync_feed.h"

#include "core/utils/json_fields.h"
#include "features/sync/model/sync_record.h"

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

int upsertRank(const QString& kind)
{
    static const QStringList order{SyncResourceType::project,   SyncResourceType::milestone,
                                   SyncResourceType::content,   SyncResourceType::platformPublication,
                                   SyncResourceType::task,      SyncResourceType::inboxItem,
                                   SyncResourceType::conversionSession};
    const qsizetype rank = order.indexOf(kind);
    return rank < 0 ? 5 : int(rank);
}

int deletionRank(const QString& kind)
{
    if (kind == SyncResourceType::milestone || kind == SyncResourceType::platformPublication) {
        return 1;
    }
    if (kind == SyncResourceType::inboxItem || kind == SyncResourceType::content) {
        return 2;
    }
    if (kind == SyncResourceType::project) {
        return 3;
    }
    return 0;
}

int pullRank(const SyncChange& change)
{
    constexpr int deletionsAfterUpserts = 10;
    return change.deleted ? deletionsAfterUpserts + deletionRank(change.resourceType)
                          : upsertRank(change.resourceType);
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

void sortForPull(std::vector<SyncChange>& changes)
{
    std::stable_sort(changes.begin(), changes.end(),
                     [](const SyncChange& a, const SyncChange& b) { return pullRank(a) < pullRank(b); });
}
