#pragma once

#include "core/network/ostrel_api_client.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QString>

// The cloud API's writes of inbox items. Each operation sends one request through the API client
// and returns its answer unchanged: what the status means is the caller's business. Bodies come
// from inbox_remote_mapper.h; a delete sends only the version. Ids are percent-encoded into the
// path. Failures are those of OstrelApiClient::request.
class InboxRemoteDataSource {
public:
    virtual ~InboxRemoteDataSource() = default;

    // POST /v1/inbox
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> create(Json body) = 0;
    // PATCH /v1/inbox/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> patch(QString id, Json body) = 0;
    // DELETE /v1/inbox/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> remove(QString id, qint64 version) = 0;
};

// The sync coordinator's one implementation, over its own API client, which must outlive it.
class HttpInboxRemoteDataSource final : public InboxRemoteDataSource {
public:
    explicit HttpInboxRemoteDataSource(OstrelApiClient& api) : api_(api) {}

    QCoro::Task<ApiHttpResult> create(Json body) override;
    QCoro::Task<ApiHttpResult> patch(QString id, Json body) override;
    QCoro::Task<ApiHttpResult> remove(QString id, qint64 version) override;

private:
    OstrelApiClient& api_;
};
