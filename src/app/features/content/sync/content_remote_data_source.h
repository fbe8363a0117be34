#pragma once

#include "core/network/ostrel_api_client.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QString>

// The cloud API's writes of content items and their publications. Each operation sends one request
// through the API client and returns its answer unchanged: what the status means is the caller's
// business. Bodies come from content_remote_mapper.h; a delete sends only the version. Ids are
// percent-encoded into the path. Failures are those of OstrelApiClient::request.
class ContentRemoteDataSource {
public:
    virtual ~ContentRemoteDataSource() = default;

    // POST /v1/contents
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> createContent(Json body) = 0;
    // PATCH /v1/contents/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> patchContent(QString id, Json body) = 0;
    // DELETE /v1/contents/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> deleteContent(QString id, qint64 version) = 0;
    // POST /v1/contents/<content id>/publications
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> createPublication(QString contentId, Json body) = 0;
    // PATCH /v1/publications/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> patchPublication(QString id, Json body) = 0;
    // DELETE /v1/publications/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> deletePublication(QString id, qint64 version) = 0;
};

// The sync coordinator's one implementation, over its own API client, which must outlive it.
class HttpContentRemoteDataSource final : public ContentRemoteDataSource {
public:
    explicit HttpContentRemoteDataSource(OstrelApiClient& api) : api_(api) {}

    QCoro::Task<ApiHttpResult> createContent(Json body) override;
    QCoro::Task<ApiHttpResult> patchContent(QString id, Json body) override;
    QCoro::Task<ApiHttpResult> deleteContent(QString id, qint64 version) override;
    QCoro::Task<ApiHttpResult> createPublication(QString contentId, Json body) override;
    QCoro::Task<ApiHttpResult> patchPublication(QString id, Json body) override;
    QCoro::Task<ApiHttpResult> deletePublication(QString id, qint64 version) override;

private:
    OstrelApiClient& api_;
};
