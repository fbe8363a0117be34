/*
 * Turns each task write into one API request: create posts to the collection, while patch and
 * delete put the id in the path, and delete sends the version as its body.
 */
#include "features/tasks/sync/task_remote_data_source.h"

#include "features/sync/cloud_wire.h"

QCoro::Task<ApiHttpResult> HttpTaskRemoteDataSource::createTask(Json body)
{
    return api_.request("POST", QStringLiteral("/v1/tasks"), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpTaskRemoteDataSource::patchTask(QString id, Json body)
{
    return api_.request("PATCH", cloud_wire::path(u"/v1/tasks/", id), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpTaskRemoteDataSource::deleteTask(QString id, qint64 version)
{
    return api_.request("DELETE", cloud_wire::path(u"/v1/tasks/", id), cloud_wire::versionBody(version));
}
