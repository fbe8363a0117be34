/*
 * Maps each inbox write to one HTTP request and hands back the client's task without awaiting it.
 */
#include "features/inbox/sync/inbox_remote_data_source.h"

#include "features/sync/cloud_wire.h"

QCoro::Task<ApiHttpResult> HttpInboxRemoteDataSource::create(Json body)
{
    return api_.request("POST", QStringLiteral("/v1/inbox"), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpInboxRemoteDataSource::patch(QString id, Json body)
{
    return api_.request("PATCH", cloud_wire::path(u"/v1/inbox/", id), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpInboxRemoteDataSource::remove(QString id, qint64 version)
{
    // The version travels in the request body, so this DELETE is not sent with an empty one.
    return api_.request("DELETE", cloud_wire::path(u"/v1/inbox/", id), cloud_wire::versionBody(version));
}
