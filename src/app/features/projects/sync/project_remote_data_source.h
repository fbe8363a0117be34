#pragma once

#include "core/network/ostrel_api_client.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QString>

// The cloud API's writes of projects and milestones. Each operation sends one request through the
// API client and returns its answer unchanged: what the status means is the caller's business.
// Bodies come from project_remote_mapper.h; a delete sends only the version. Ids are
// percent-encoded into the path. Failures are those of OstrelApiClient::request.
class ProjectRemoteDataSource {
public:
    virtual ~ProjectRemoteDataSource() = default;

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
};

// The sync coordinator's one implementation, over its own API client, which must outlive it.
class HttpProjectRemoteDataSource final : public ProjectRemoteDataSource {
public:
    explicit HttpProjectRemoteDataSource(OstrelApiClient& api) : api_(api) {}

    QCoro::Task<ApiHttpResult> createProject(Json body) override;
    QCoro::Task<ApiHttpResult> patchProject(QString id, Json body) override;
    QCoro::Task<ApiHttpResult> deleteProject(QString id, qint64 version) override;
    QCoro::Task<ApiHttpResult> createMilestone(QString projectId, Json body) override;
    QCoro::Task<ApiHttpResult> patchMilestone(QString id, Json body) override;
    QCoro::Task<ApiHttpResult> deleteMilestone(QString id, qint64 version) override;

private:
    OstrelApiClient& api_;
};
