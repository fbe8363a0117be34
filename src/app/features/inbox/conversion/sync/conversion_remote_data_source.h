#pragma once

#include "core/network/ostrel_api_client.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QString>

// The cloud API's writes of conversion sessions. Sessions are never deleted in the cloud, so there
// is no delete. Each operation sends one request through the API client and returns its answer
// unchanged: what the status means is the caller's business. Bodies come from
// conversion_remote_mapper.h. Ids are percent-encoded into the path. Failures are those of
// OstrelApiClient::request.
class ConversionRemoteDataSource {
public:
    virtual ~ConversionRemoteDataSource() = default;

    // POST /v1/conversion-sessions
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> create(Json body) = 0;
    // PATCH /v1/conversion-sessions/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> patch(QString id, Json body) = 0;
};

// The sync coordinator's one implementation, over its own API client, which must outlive it.
class HttpConversionRemoteDataSource final : public ConversionRemoteDataSource {
public:
    explicit HttpConversionRemoteDataSource(OstrelApiClient& api) : api_(api) {}

    QCoro::Task<ApiHttpResult> create(Json body) override;
    QCoro::Task<ApiHttpResult> patch(QString id, Json body) override;

private:
    OstrelApiClient& api_;
};
