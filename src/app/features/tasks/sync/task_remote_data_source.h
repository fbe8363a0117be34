#pragma once

#include "core/network/ostrel_api_client.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QString>

// The cloud API's writes of tasks. Each operation sends one request through the API client and
// returns its answer unchanged: what the status means is the caller's business. Bodies come from
// task_remote_mapper.h; a delete sends only the version. Ids are percent-encoded into the path.
// Failures are those of OstrelApiClient::request.
class TaskRemoteDataSource {
public:
    virtual ~TaskRemoteDataSource() = default;

    // POST /v1/tasks
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> createTask(Json body) = 0;
    // PATCH /v1/tasks/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> patchTask(QString id, Json body) = 0;
    // DELETE /v1/tasks/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> deleteTask(QString id, qint64 version) = 0;
};

// The sync coordinator's one implementation, over its own API client, which must outlive it.
class HttpTaskRemoteDataSource final : public TaskRemoteDataSource {
public:
    explicit HttpTaskRemoteDataSource(OstrelApiClient& api) : api_(api) {}

    QCoro::Task<ApiHttpResult> createTask(Json body) override;
    QCoro::Task<ApiHttpResult> patchTask(QString id, Json body) override;
    QCoro::Task<ApiHttpResult> deleteTask(QString id, qint64 version) override;

private:
    OstrelApiClient& api_;
};
