#pragma once

#include "core/network/ostrel_api_client.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The cloud API's change feed of every synced kind. The operation sends one request through the
// API client and returns its answer unchanged: what the status means is the caller's business.
// Failures are those of OstrelApiClient::request.
class SyncFeedRemote {
public:
    // Feed pages never hold more changes than this.
    static constexpr int pageLimit = 100;

    virtual ~SyncFeedRemote() = default;

    // GET /v1/changes?limit=100[&cursor=<cursor>]: the page after `cursor` (from the start when it
    // is none or empty).
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> changes(std::optional<QString> cursor) = 0;
};

// The sync coordinator's one implementation, over its own API client, which must outlive it.
class HttpSyncFeedRemote final : public SyncFeedRemote {
public:
    explicit HttpSyncFeedRemote(OstrelApiClient& api) : api_(api) {}

    QCoro::Task<ApiHttpResult> changes(std::optional<QString> cursor) override;

private:
    OstrelApiClient& api_;
};
