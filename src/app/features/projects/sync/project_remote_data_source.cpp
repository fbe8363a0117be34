/*
 * Turns each project or milestone write into one HTTP request on the shared API client and hands
 * back the result without looking at it.
 */
#include "features/projects/sync/project_remote_data_source.h"

#include "features/sync/cloud_wire.h"

QCoro::Task<ApiHttpResult> HttpProjectRemoteDataSource::createProject(Json body)
{
    return api_.request("POST", QStringLiteral("/v1/projects"), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpProjectRemoteDataSource::patchProject(QString id, Json body)
{
    return api_.request("PATCH", cloud_wire::path(u"/v1/projects/", id), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpProjectRemoteDataSource::deleteProject(QString id, qint64 version)
{
    // The version travels in the body of the DELETE request, not in its path.
    return api_.request("DELETE", cloud_wire::path(u"/v1/projects/", id), cloud_wire::versionBody(version));
}

QCoro::Task<ApiHttpResult> HttpProjectRemoteDataSource::createMilestone(QString projectId, Json body)
{
    // The project id is part of the path because the milestone's own fields do not include it.
    return api_.request("POST", cloud_wire::path(u"/v1/projects/", projectId, u"/milestones"), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpProjectRemoteDataSource::patchMilestone(QString id, Json body)
{
    // Addressed by the milestone's id alone, so a patch names no project.
    return api_.request("PATCH", cloud_wire::path(u"/v1/milestones/", id), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpProjectRemoteDataSource::deleteMilestone(QString id, qint64 version)
{
    return api_.request("DELETE", cloud_wire::path(u"/v1/milestones/", id), cloud_wire::versionBody(version));
}
