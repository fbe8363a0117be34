#pragma once

#include "core/utils/json.h"
#include "features/auth/service/ostrel_api_client.h"

#include <QCoro/QCoroTask>
#include <QString>

// The cloud API's writes of projects, milestones and tasks. Each operation sends one request
// through the API client and returns its answer unchanged: what the status means is the caller's
// business. Bodies come from ostrel_entity_mapper.h; a delete sends only the version. Ids are
// percent-encoded into the path. Failures are those of OstrelApiClient::request.
class OstrelEntityRemote {
public:
    virtual ~OstrelEntityRemote() = default;

    // POST /v1/projects
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> createProject(Json body) = 0;
    // PATCH /v1/projects/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> patchProject(QString id, Json body) = 0;
    // DELETE /v1/projects/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> deleteProject(QString id, qint64 version) = 0;
    // POST /v1/projects/<project id>/milestones
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> createMilestone(QString projectId, Json body) = 0;
    // PATCH /v1/milestones/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> patchMilestone(QString id, Json body) = 0;
    // DELETE /v1/milestones/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> deleteMilestone(QString id, qint64 version) = 0;
    // POST /v1/tasks
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> createTask(Json body) = 0;
    // PATCH /v1/tasks/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> patchTask(QString id, Json body) = 0;
    // DELETE /v1/tasks/<id>
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> deleteTask(QString id, qint64 version) = 0;
};

// The sync coordinator's one implementation, over its own API client, which must outlive it.
class HttpOstrelEntityRemote final : public OstrelEntityRemote {
public:
    explicit HttpOstrelEntityRemote(OstrelApiClient& api) : api_(api) {}

    QCoro::Task<ApiHttpResult> createProject(Json body) override;
    QCoro::Task<ApiHttpResult> patchProject(QString id, Json body) override;
    QCoro::Task<ApiHttpResult> deleteProject(QString id, qint64 version) override;
    QCoro::Task<ApiHttpResult> createMilestone(QString projectId, Json body) override;
    QCoro::Task<ApiHttpResult> patchMilestone(QString id, Json body) override;
    QCoro::Task<ApiHttpResult> deleteMilestone(QString id, qint64 version) override;
    QCoro::Task<ApiHttpResult> createTask(Json body) override;
    QCoro::Task<ApiHttpResult> patchTask(QString id, Json body) override;
    QCoro::Task<ApiHttpResult> deleteTask(QString id, qint64 version) override;

private:
    OstrelApiClient& api_;
};
