/*
 * Requests one feed page, sending the page limit each time and a cursor only when there is a
 * non-empty one.
 */
#include "features/sync/service/sync_feed_remote.h"

QCoro::Task<ApiHttpResult> HttpSyncFeedRemote::changes(std::optional<QString> cursor)
{
    FormFields query{{QStringLiteral("limit"), QString::number(pageLimit)}};
    if (cursor && !cursor->isEmpty()) {
        query.append({QStringLiteral("cursor"), *cursor});
    }
    return api_.request("GET", QStringLiteral("/v1/changes"), std::nullopt, std::move(query));
}
